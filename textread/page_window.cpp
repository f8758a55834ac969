// The window of pages: built once from the beginning of the text, its records
// reused as it slides forward page by page, and refilled from the beginning
// of the text for a page before it. Pages that would be filled only to leave
// the window again are read over without their text being copied.
#include "textread/text_pages.h"

#include "platform/dos_error.h"
#include "platform/memory.h"

namespace tmbtexte {

namespace {

void Append(ReaderState& reader, PageRecord* page) {
    page->previous = reader.window.tail;
    page->next = nullptr;
    if (reader.window.tail)
        reader.window.tail->next = page;
    else
        reader.window.head = page;
    reader.window.tail = page;
}

// Takes the head page out of the window.
PageRecord* TakeHead(ReaderState& reader) {
    PageRecord* page = reader.window.head;
    reader.window.head = page->next;
    if (reader.window.head)
        reader.window.head->previous = nullptr;
    else
        reader.window.tail = nullptr;
    page->next = nullptr;
    return page;
}

// Takes the tail page out of the window.
PageRecord* TakeTail(ReaderState& reader) {
    PageRecord* page = reader.window.tail;
    reader.window.tail = page->previous;
    if (reader.window.tail)
        reader.window.tail->next = nullptr;
    else
        reader.window.head = nullptr;
    page->previous = nullptr;
    return page;
}

// Puts a page before the head of the window.
void Prepend(ReaderState& reader, PageRecord* page) {
    page->previous = nullptr;
    page->next = reader.window.head;
    if (reader.window.head)
        reader.window.head->previous = page;
    else
        reader.window.tail = page;
    reader.window.head = page;
}

// The screen lines a file line of this length gives.
std::uint64_t ScreenLinesOf(std::size_t length) {
    return length <= screenLineWidth ? 1 : (length + screenLineWidth - 1) / screenLineWidth;
}

// The last mark at or before the first screen line of page first.
const platform::TextMark* MarkBefore(ReaderState& reader, std::uint16_t first) {
    const std::uint64_t start = (first - 1u) * std::uint64_t{pageLines};
    const platform::TextMark* found = nullptr;
    for (const platform::TextMark& mark : reader.textMarks.marks) {
        if (mark.piecesBefore > start)
            break;
        found = &mark;
    }
    return found;
}

// Reads on past count screen lines from the beginning of a line, and leaves
// the reading state right after them: what FillPage would leave, without a
// copy of their text.
void ReadOnPast(ReaderState& reader, std::uint64_t count) {
    while (count > 0) {
        ReadWholeLines(reader, count);
        std::string_view line;
        if (count == 0 || !ReadNextLine(reader, line))
            return;
        const std::uint64_t pieces = ScreenLinesOf(line.size());
        if (pieces <= count) {
            count -= pieces;
            continue;
        }
        reader.lineBuffer.assign(line.substr(static_cast<std::size_t>(count) * screenLineWidth));
        reader.needLine = false;
        return;
    }
}

// Reads on past the screen lines of a number of pages from where the
// reading state stands.
void SkipPages(ReaderState& reader, std::uint64_t pages) {
    std::uint64_t count = pages * pageLines;
    // What is left of a line (255 characters at most) is fewer screen lines
    // than a page.
    if (count > 0 && !reader.needLine) {
        count -= ScreenLinesOf(reader.lineBuffer.size());
        reader.lineBuffer.clear();
        reader.needLine = true;
    }
    ReadOnPast(reader, count);
}

// Reads on from a mark up to the first screen line of page first: the
// reading state then stands right before that page.
void ReadOnTo(ReaderState& reader, const platform::TextMark& mark, std::uint16_t first) {
    SeekMark(reader, mark);
    reader.lineBuffer.clear();
    reader.needLine = true;
    ReadOnPast(reader, (first - 1u) * std::uint64_t{pageLines} - mark.piecesBefore);
}

// The window's records filled again, in their order, as pages first to
// first + windowSize - 1 from the reading state; the last is current.
void FillWindowFrom(ReaderState& reader, std::uint32_t first) {
    std::uint32_t number = first;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        page->number = static_cast<std::uint16_t>(number++);
        FillPage(reader, *page);
    }
    reader.window.firstNo = reader.window.head->number;
    reader.window.lastNo = reader.window.tail->number;
    reader.window.current = reader.window.tail;
}

// The window's records filled again as pages first to first + windowSize - 1,
// from a mark of the counting pass past the text read so far.
bool JumpForward(ReaderState& reader, std::uint16_t target) {
    const std::uint32_t first = target + 1u - reader.window.windowSize;
    if (target < reader.window.windowSize || first <= reader.window.lastNo + 1u)
        return false;
    const platform::TextMark* mark = MarkBefore(reader, static_cast<std::uint16_t>(first));
    if (!mark || mark->piecesBefore <= reader.window.lastNo * std::uint64_t{pageLines})
        return false;
    ReadOnTo(reader, *mark, static_cast<std::uint16_t>(first));
    FillWindowFrom(reader, first);
    return true;
}

} // namespace

void BuildPages(ReaderState& reader) {
    const std::uint32_t fit = platform::FreeHeap() / sizeof(PageRecord);
    reader.capacity = static_cast<std::uint16_t>(std::min(fit, maxPages));
    reader.window = PageWindow{};
    reader.lineBuffer.clear();
    reader.needLine = true;
    std::uint16_t n = 0;
    while ((!reader.needLine || TextHasLine(reader)) && n < reader.capacity) {
        PageRecord* page = platform::New<PageRecord>();
        if (!page) {
            // The free memory figure promised more than could be had: the
            // window is as large as what was allocated.
            reader.capacity = n;
            break;
        }
        ++n;
        FillPage(reader, *page);
        page->number = n;
        Append(reader, page);
    }
    // A text with a page to show needs one record at the least.
    if (n == 0 && (!reader.needLine || TextHasLine(reader)))
        platform::RunError(platform::rtHeapOverflow);
    reader.window.firstNo = n > 0 ? 1 : 0;
    reader.window.lastNo = n;
    reader.window.windowSize = n;
}

void ShiftForward(ReaderState& reader, std::uint16_t target) {
    if (JumpForward(reader, target))
        return;
    if (target >= reader.window.windowSize) {
        const std::uint32_t first = target + 1u - reader.window.windowSize;
        if (first > reader.window.lastNo + 1u) {
            // The pages before the new window would be read only to be
            // forgotten: their lines are passed over.
            SkipPages(reader, first - 1u - reader.window.lastNo);
            FillWindowFrom(reader, first);
            return;
        }
    }
    for (std::uint32_t k = reader.window.lastNo + 1u; k <= target; ++k) {
        PageRecord* page = TakeHead(reader);
        Append(reader, page);
        page->number = static_cast<std::uint16_t>(k);
        FillPage(reader, *page);
    }
    reader.window.firstNo = reader.window.head->number;
    reader.window.lastNo = reader.window.tail->number;
    reader.window.current = reader.window.tail;
}

void Rewind(ReaderState& reader, std::uint16_t target) {
    CloseTextFileNow(reader);
    OpenTextFile(reader);
    reader.lineBuffer.clear();
    reader.needLine = true;
    if (target > reader.window.windowSize) {
        // The window would hold the first pages only to slide past them: it
        // is filled at once where the target is its last page.
        reader.window.lastNo = 0;
        ShiftForward(reader, target);
        return;
    }
    // The pages of the window that are among the first windowSize already
    // hold their text: they are read over, and the records of the others
    // go before them for the pages from 1 on.
    const std::uint16_t size = reader.window.windowSize;
    const std::uint16_t held = reader.window.firstNo <= size ? size + 1 - reader.window.firstNo : 0;
    for (std::uint16_t k = held; k < size && held > 0; ++k)
        Prepend(reader, TakeTail(reader));
    std::uint16_t number = 0;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        page->number = ++number;
        if (number <= size - held)
            FillPage(reader, *page);
        if (page->number == target)
            reader.window.current = page;
    }
    SkipPages(reader, held);
    reader.window.firstNo = 1;
    reader.window.lastNo = size;
}

void GoToPage(ReaderState& reader, std::uint16_t n) {
    if (!reader.window.head)
        return;
    if (n < reader.window.firstNo)
        Rewind(reader, n);
    else if (n > reader.window.lastNo)
        ShiftForward(reader, n);
    if (!reader.window.current)
        reader.window.current = reader.window.head;
    while (reader.window.current->number > n && reader.window.current->previous)
        reader.window.current = reader.window.current->previous;
    while (reader.window.current->number < n && reader.window.current->next)
        reader.window.current = reader.window.current->next;
}

void CloseText(ReaderState& reader) {
    PageRecord* page = reader.window.head;
    while (page) {
        PageRecord* next = page->next;
        platform::Dispose(page);
        page = next;
    }
    reader.window = PageWindow{};
    CloseTextFileNow(reader);
}

} // namespace tmbtexte
