// The text and its pages: the lookup of the file named on the command line,
// the counting pass, and the window of consecutive pages held in memory that
// slides over the file as the reader moves. The file is read sequentially
// only, from the start or on from where the window ends.
#pragma once

#include "platform/dos_search.h"
#include "platform/text_file.h"
#include "textread/page_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tmbtexte {

// The pages held in memory: consecutive numbers firstNo to lastNo, linked
// from head to tail; current is the page shown.
struct PageWindow {
    PageRecord* head = nullptr;
    PageRecord* tail = nullptr;
    PageRecord* current = nullptr;
    std::uint16_t firstNo = 0;
    std::uint16_t lastNo = 0;
    std::uint16_t windowSize = 0;
};

// How often the text has been opened and how many of its lines were read,
// since the program started. The reader itself never looks at it.
struct TextReadCounts {
    std::uint32_t opens = 0;
    std::uint64_t lines = 0;
};

// The most pages a text can have: page numbers are 16-bit.
inline constexpr std::uint32_t maxPages = 65535;

extern PageWindow window;
// The name of the text as given on the command line, opened unchanged.
extern std::string textName;
// The directory entry found at start, for the header line.
extern platform::DirEntry textEntry;
extern platform::TextFile textFile;
// A file line, or what is left of it after pieces of it were placed on a
// page; needLine is true when it is used up. The file position and these two
// always stand right after the text of page lastNo.
extern std::string lineBuffer;
extern bool needLine;
extern std::uint16_t totalPages;
extern std::uint16_t capacity;
extern TextReadCounts textReadCounts;
// Places of the text where lines begin, found by the counting pass, from
// which the window can be filled again without reading the text between.
extern platform::TextMarks textMarks;

// Checks the command line, looks the file up, counts the pages and builds the
// window. False after the usage or not-found message has been spoken and
// written.
bool OpenText();
// The counting pass over textName; leaves the file open at its beginning.
std::uint16_t CountPages();
// Fills the 23 lines of a page from the reading state.
void FillPage(PageRecord& page);
// Computes capacity and builds the window from the beginning of the text.
void BuildPages();
// Slides the window forward until its tail is page target (> lastNo). When
// pages would be read only to be forgotten and the counting pass marked a
// place past them, the reading goes on from that place.
void ShiftForward(std::uint16_t target);
// Reads the text again from its beginning into the window, for a target page
// before the window, then slides forward if the target lies beyond it.
void Rewind(std::uint16_t target);
// Brings page n (1 to totalPages) into the window and makes it current.
void GoToPage(std::uint16_t n);
// Releases the pages of the window and closes the file.
void CloseText();

// The file access of the procedures above; a failure ends the program with
// the run time's error report.
void OpenTextFile();
void CloseTextFileNow();
// True while the text has a line left to read.
bool TextHasLine();
// The next line of the text, cut at 255 characters; it stands in the text's
// buffer until the next read.
std::string_view ReadNextLine();
// The screen lines of the rest of the text, read to its end: the count of
// the counting pass, which also makes textMarks.
std::uint64_t CountScreenLines();
// Goes on reading the text from a mark of the counting pass.
void SeekMark(const platform::TextMark& mark);

} // namespace tmbtexte
