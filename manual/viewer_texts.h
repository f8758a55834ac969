// The viewer's own texts, written (and some spoken) as they stand here.
#pragma once

#include <string_view>

namespace tmbdoc {

// The key hints of the two views, spoken and shown on row 1 by F1.
// "ChaptEr" is written so, with its capital E.
inline constexpr std::string_view contentsHints =
    "TAB=Next\xB3UAR/DAR=Line\xB3PGUP/PGDN=Screen\xB3HOM/END=Contents\xB3"
    "cR=Text\xB3"
    "ESC=Exit";
inline constexpr std::string_view textHints =
    " UAR/DAR=Line \xB3 PGUP/PGDN=Screen \xB3 HOM/END=ChaptEr \xB3 ESC=Contents";

// The title on row 1: the banner, then "F1=Help" and the view with its number.
inline constexpr std::string_view banner = "<TMBDOC.exe>  (C) TIMBRALE 1994; Manual reader";
inline constexpr std::string_view titleSeparatorF1 = " \xB3 F1=";
inline constexpr std::string_view titleHelp = "Help";
inline constexpr std::string_view titleSeparator = " \xB3 ";
inline constexpr std::string_view titleContents = "CONTENTS";
inline constexpr std::string_view titleManual = "MANUAL";
inline constexpr std::size_t titleNumberWidth = 10;

// The whole title stays inside the 79 first columns of its one-row window, so
// that writing it never scrolls the row away.
static_assert(banner.size() + titleSeparatorF1.size() + titleHelp.size() + titleSeparator.size() +
                  titleContents.size() + titleNumberWidth <
              80);
static_assert(contentsHints.size() < 80 && textHints.size() < 80);

inline constexpr std::string_view textFileWord = "file ";
inline constexpr std::string_view textNotFoundAtStart = " not found...";
inline constexpr std::string_view textNotFoundOnEnter = " not found ";
inline constexpr std::string_view textContentsProblem = "Problem with contents loading...";

} // namespace tmbdoc
