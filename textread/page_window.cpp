// The window of pages: built once from the beginning of the text, its records
// reused as it slides forward page by page, and refilled from the beginning
// of the text for a page before it.
#include "textread/text_pages.h"

#include "platform/dos_error.h"
#include "platform/memory.h"

namespace tmbtexte {

PageWindow window;
std::uint16_t totalPages = 0;
std::uint16_t capacity = 0;

namespace {

void Append(PageRecord* page) {
    page->previous = window.tail;
    page->next = nullptr;
    if (window.tail)
        window.tail->next = page;
    else
        window.head = page;
    window.tail = page;
}

// Takes the head page out of the window.
PageRecord* TakeHead() {
    PageRecord* page = window.head;
    window.head = page->next;
    if (window.head)
        window.head->previous = nullptr;
    else
        window.tail = nullptr;
    page->next = nullptr;
    return page;
}

// The screen lines a file line of this length gives.
std::uint64_t ScreenLinesOf(std::size_t length) {
    return length <= screenLineWidth ? 1 : (length + screenLineWidth - 1) / screenLineWidth;
}

// The last mark at or before the first screen line of page first.
const platform::TextMark* MarkBefore(std::uint16_t first) {
    const std::uint64_t start = (first - 1u) * std::uint64_t{pageLines};
    const platform::TextMark* found = nullptr;
    for (const platform::TextMark& mark : textMarks.marks) {
        if (mark.piecesBefore > start)
            break;
        found = &mark;
    }
    return found;
}

// Reads on from a mark up to the first screen line of page first: the
// reading state then stands right before that page.
void ReadOnTo(const platform::TextMark& mark, std::uint16_t first) {
    SeekMark(mark);
    lineBuffer.clear();
    needLine = true;
    std::uint64_t left = (first - 1u) * std::uint64_t{pageLines} - mark.piecesBefore;
    while (left > 0 && TextHasLine()) {
        const std::string_view line = ReadNextLine();
        const std::uint64_t pieces = ScreenLinesOf(line.size());
        if (pieces <= left) {
            left -= pieces;
            continue;
        }
        lineBuffer.assign(line.substr(static_cast<std::size_t>(left) * screenLineWidth));
        needLine = false;
        left = 0;
    }
}

// The window's records filled again as pages first to first + windowSize - 1,
// from a mark of the counting pass past the text read so far.
bool JumpForward(std::uint16_t target) {
    const std::uint32_t first = target + 1u - window.windowSize;
    if (target < window.windowSize || first <= window.lastNo + 1u)
        return false;
    const platform::TextMark* mark = MarkBefore(static_cast<std::uint16_t>(first));
    if (!mark || mark->piecesBefore <= window.lastNo * std::uint64_t{pageLines})
        return false;
    ReadOnTo(*mark, static_cast<std::uint16_t>(first));
    std::uint32_t number = first;
    for (PageRecord* page = window.head; page; page = page->next) {
        page->number = static_cast<std::uint16_t>(number++);
        FillPage(*page);
    }
    window.firstNo = window.head->number;
    window.lastNo = window.tail->number;
    window.current = window.tail;
    return true;
}

} // namespace

void BuildPages() {
    const std::uint32_t fit = platform::FreeHeap() / sizeof(PageRecord);
    capacity = static_cast<std::uint16_t>(std::min(fit, maxPages));
    window = PageWindow{};
    lineBuffer.clear();
    needLine = true;
    std::uint16_t n = 0;
    while ((!needLine || TextHasLine()) && n < capacity) {
        PageRecord* page = platform::New<PageRecord>();
        if (!page) {
            // The free memory figure promised more than could be had: the
            // window is as large as what was allocated.
            capacity = n;
            break;
        }
        ++n;
        FillPage(*page);
        page->number = n;
        Append(page);
    }
    // A text with a page to show needs one record at the least.
    if (n == 0 && (!needLine || TextHasLine()))
        platform::RunError(platform::rtHeapOverflow);
    window.firstNo = n > 0 ? 1 : 0;
    window.lastNo = n;
    window.windowSize = n;
}

void ShiftForward(std::uint16_t target) {
    if (JumpForward(target))
        return;
    for (std::uint32_t k = window.lastNo + 1u; k <= target; ++k) {
        PageRecord* page = TakeHead();
        Append(page);
        page->number = static_cast<std::uint16_t>(k);
        FillPage(*page);
    }
    window.firstNo = window.head->number;
    window.lastNo = window.tail->number;
    window.current = window.tail;
}

void Rewind(std::uint16_t target) {
    CloseTextFileNow();
    OpenTextFile();
    lineBuffer.clear();
    needLine = true;
    std::uint16_t number = 0;
    for (PageRecord* page = window.head; page; page = page->next) {
        page->number = ++number;
        FillPage(*page);
        if (page->number == target)
            window.current = page;
    }
    window.firstNo = 1;
    window.lastNo = window.windowSize;
    if (target > window.lastNo)
        ShiftForward(target);
}

void GoToPage(std::uint16_t n) {
    if (!window.head)
        return;
    if (n < window.firstNo)
        Rewind(n);
    else if (n > window.lastNo)
        ShiftForward(n);
    if (!window.current)
        window.current = window.head;
    while (window.current->number > n && window.current->previous)
        window.current = window.current->previous;
    while (window.current->number < n && window.current->next)
        window.current = window.current->next;
}

void CloseText() {
    PageRecord* page = window.head;
    while (page) {
        PageRecord* next = page->next;
        platform::Dispose(page);
        page = next;
    }
    window = PageWindow{};
    CloseTextFileNow();
}

} // namespace tmbtexte
