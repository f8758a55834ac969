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
