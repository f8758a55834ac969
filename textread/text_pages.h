// The text and its pages: the lookup of the file named on the command line,
// the counting pass, and the window of consecutive pages held in memory that
// slides over the file as the reader moves. The file is read sequentially
// only, from the start or on from where the window ends.
#pragma once

#include "textread/reader_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tmbtexte {

// The most pages a text can have: page numbers are 16-bit.
inline constexpr std::uint32_t maxPages = 65535;

// Checks the command line, looks the file up, counts the pages and builds the
// window. False after the usage or not-found message has been spoken and
// written.
bool OpenText(ReaderState& reader);
// The counting pass over textName; leaves the file open at its beginning.
std::uint16_t CountPages(ReaderState& reader);
// Fills the 23 lines of a page from the reading state.
void FillPage(ReaderState& reader, PageRecord& page);
// Computes capacity and builds the window from the beginning of the text.
void BuildPages(ReaderState& reader);
// Slides the window forward until its tail is page target (> lastNo). When
// pages would be read only to be forgotten and the counting pass marked a
// place past them, the reading goes on from that place; else their lines
// are read over without a copy of them.
void ShiftForward(ReaderState& reader, std::uint16_t target);
// Reads the text again from its beginning into the window, for a target page
// before the window; when the target lies beyond the first windowSize pages,
// the window is filled where the target is its tail, as sliding would. The
// pages the window already holds are read over, not filled again.
void Rewind(ReaderState& reader, std::uint16_t target);
// Brings page n (1 to totalPages) into the window and makes it current.
void GoToPage(ReaderState& reader, std::uint16_t n);
// Releases the pages of the window and closes the file.
void CloseText(ReaderState& reader);

// The file access of the procedures above; a failure ends the program with
// the run time's error report.
void OpenTextFile(ReaderState& reader);
void CloseTextFileNow(ReaderState& reader);
// True while the text has a line left to read.
bool TextHasLine(ReaderState& reader);
// The next line of the text, cut at 255 characters (the text is opened with
// that longest line); it stands in the text's buffer until the next read.
// False, and line empty, when the text has no line left.
bool ReadNextLine(ReaderState& reader, std::string_view& line);
// Reads on past the whole lines whose screen lines fit in screenLines,
// taking theirs from it, and gives how many; more than 0 are left when the
// next line has more of them, at the end of the text, and now and then
// before a line the text reads in two parts. With lines, the lines read are
// shown there (room for screenLines of them), in the text's buffer until
// the next read, and the reading stops at the end of a block too.
std::size_t ReadWholeLines(ReaderState& reader, std::uint64_t& screenLines,
                           std::string_view* lines = nullptr);
// The screen lines of the rest of the text, read to its end: the count of
// the counting pass, which also makes textMarks.
std::uint64_t CountScreenLines(ReaderState& reader);
// Goes on reading the text from a mark of the counting pass.
void SeekMark(ReaderState& reader, const platform::TextMark& mark);

} // namespace tmbtexte
