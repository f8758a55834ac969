// The face of the reader: the header and status lines, the pages shown and
// read aloud, the keys, the help page and the entry of a page number.
#pragma once

#include "textread/reader_state.h"

#include <cstdint>
#include <string>

namespace tmbtexte {

// The program's main block.
void RunReader();
// Clears the screen; the header on row 1 and the status line on row 25.
void ShowHeader(ReaderState& reader);
// The page indicator, the 23 lines, then the page read aloud.
void ShowPage(ReaderState& reader, const PageRecord& page);
// Cut-off, then the lines one by one until a key is waiting.
void SpeakPage(ReaderState& reader, const PageRecord& page);
// Shows the first page and acts on the keys until Escape.
void KeyLoop(ReaderState& reader);
// Reads the second digit of a line number and speaks that line of the page.
void SpeakLine(const SpeechState& speech, const PageRecord& page, std::uint8_t firstDigit);
// GoToPage, then ShowPage of the page it made current.
void MoveToPage(ReaderState& reader, std::uint16_t n);
// The help page, until a key is pressed.
void ShowHelp(const SpeechState& speech);
// The page number asked for on the status line; moves to that page.
void EnterPageNumber(ReaderState& reader, std::uint16_t& page);
// A number from lo to hi typed at (column, row); asks again until it is one.
std::int32_t ReadNumber(std::uint8_t row, std::uint8_t column, std::int32_t lo, std::int32_t hi);

// Page numbers are shown and spoken right-aligned in 5 columns.
inline constexpr std::size_t pageNumberWidth = 5;

// Cuts off the speech in progress (driver function 03h, 00h) when speech is
// on.
void CutOffSpeech(const SpeechState& speech);

// Texts of the screen, formed from the directory entry and the page number.
std::string HeaderText(const ReaderState& reader);
std::string PageIndicator(std::uint16_t number);
std::string StatusLine();
// Cursor to (1, 25), clear the row, write the status line.
void WriteStatusLine();
// Clears rows 2 to 24 over the full width.
void ClearPageRows();

} // namespace tmbtexte
