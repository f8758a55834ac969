// The window of pages: built once from the beginning of the text, its records
// reused as it slides forward page by page, and refilled from the beginning
// of the text for a page before it.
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

// Reads on from a mark up to the first screen line of page first: the
// reading state then stands right before that page.
void ReadOnTo(ReaderState& reader, const platform::TextMark& mark, std::uint16_t first) {
    SeekMark(reader, mark);
    reader.lineBuffer.clear();
    reader.needLine = true;
    std::uint64_t left = (first - 1u) * std::uint64_t{pageLines} - mark.piecesBefore;
    while (left > 0 && TextHasLine(reader)) {
        const std::string_view line = ReadNextLine(reader);
        const std::uint64_t pieces = ScreenLinesOf(line.size());
        if (pieces <= left) {
            left -= pieces;
            continue;
        }
        reader.lineBuffer.assign(line.substr(static_cast<std::size_t>(left) * screenLineWidth));
        reader.needLine = false;
        left = 0;
    }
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
    std::uint32_t number = first;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        page->number = static_cast<std::uint16_t>(number++);
        FillPage(reader, *page);
    }
    reader.window.firstNo = reader.window.head->number;
    reader.window.lastNo = reader.window.tail->number;
    reader.window.current = reader.window.tail;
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
    std::uint16_t number = 0;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        page->number = ++number;
        FillPage(reader, *page);
        if (page->number == target)
            reader.window.current = page;
    }
    reader.window.firstNo = 1;
    reader.window.lastNo = reader.window.windowSize;
    if (target > reader.window.lastNo)
        ShiftForward(reader, target);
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
