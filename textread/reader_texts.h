// The reader's own texts, spoken and written as they stand here.
#pragma once

#include <array>
#include <string_view>

namespace tmbtexte {

// Supplies the fixed wording of the messages, prompts, status line and help page; callers add the
// punctuation and numbers, as OpenText adds the dots after the usage text.
inline constexpr std::string_view textUsage = "Type in an ASCII file name";
inline constexpr std::string_view textFileWord = "file";
inline constexpr std::string_view textNotFound = "not found";
inline constexpr std::string_view textLoading = "Loading the file";
inline constexpr std::string_view textNumberOfPages = "Number of pages";
// With a colon, a blank and the number in 5 columns this gives 11 characters, which fill columns
// 69 to 79 of row 1.
inline constexpr std::string_view textPageWord = "Page";
inline constexpr std::string_view textNumberOfThePage = "Number of the page:";
// With " ?" added this ends in column 13, and promptColumn in page_entry.cpp puts the digits at
// column 15: a longer text needs that changed too.
inline constexpr std::string_view textPageNumberPrompt = "Page number";

// The status line of row 25: the banner, then the name of the tool.
inline constexpr std::string_view textBanner = "<TMBTEXTE.exe>  (C) TIMBRALE 1994; ";
static_assert(textBanner.size() == 35);
inline constexpr std::string_view textStatusTail = "Reading of ASCII files;            F1=Help";

// ShowHelp puts line i on row i of a window from row 2 to 21, which has just these 20 rows.
inline constexpr int helpLines = 20;
inline constexpr std::array<std::string_view, helpLines> HelpText = {
    "",
    "                        Help menu",
    "",
    "",
    "F1 = this page.",
    "",
    "PGUP = previous page.",
    "PGDN = next page.",
    "Home = first page.",
    "End = last page.",
    "Return = displays a chosen page.",
    "",
    "Tab = Vocal reading of the current page number.",
    "Space bar = Repeats the vocal reading of the current page.",
    "01 to 23 = vocal reading of the chosen line.",
    "",
    "Escape = Exits the program and returns to DOS.",
    "",
    "",
    "          Press a key...",
};

} // namespace tmbtexte
