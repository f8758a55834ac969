// The reader's state: everything tmbtexte keeps while it runs, in one record
// owned by the program's run and passed to the procedures that use it.
#pragma once

#include "common/speech.h"
#include "platform/dos_search.h"
#include "platform/text_file.h"
#include "textread/page_record.h"

#include <cstdint>
#include <string>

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

struct ReaderState {
    PageWindow window;
    // The name of the text as given on the command line, opened unchanged.
    std::string textName;
    // The directory entry found at start, for the header line.
    platform::DirEntry textEntry;
    platform::TextFile textFile;
    // A file line, or what is left of it after pieces of it were placed on
    // a page; needLine is true when it is used up. The file position and
    // these two always stand right after the text of page lastNo.
    std::string lineBuffer;
    bool needLine = true;
    std::uint16_t totalPages = 0;
    std::uint16_t capacity = 0;
    TextReadCounts textReadCounts;
    // Places of the text where lines begin, found by the counting pass,
    // from which the window can be filled again without reading the text
    // between.
    platform::TextMarks textMarks;
    // The page the user is on, 1 to totalPages (0 for a text without pages).
    std::uint16_t currentPage = 0;
    // The on argument of the cut-off before the speech of a page: false
    // while the first page is shown, so that the header just spoken is heard
    // to its end.
    bool stopBeforePage = false;
    // The speech driver found at start.
    SpeechState speech;
};

} // namespace tmbtexte
