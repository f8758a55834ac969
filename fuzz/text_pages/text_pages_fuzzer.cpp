// The text reader's pagination on any text, with a window of one to four
// pages and a walk over the pages that the input chooses: the page count,
// and every page reached, are those of the text's lines (the rules of DOS
// and LF texts) cut into pieces of 80 and laid 23 to a page; the window
// stays a run of consecutive pages around the current one; and closing the
// text gives all of its memory back.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/model_code.h"
#include "fuzz/support/text_model.h"
#include "platform/memory.h"
#include "textread/text_pages.h"

#include <cstring>
#include <string>
#include <vector>

using namespace tmbtexte;

namespace {

using fuzzsupport::Require;

constexpr std::size_t maxRecords = 4;

// The screen lines of the text, 80 characters at most each.
// (The vector is kept from run to run.)
FUZZ_MODEL_CODE const std::vector<std::string_view>& ModelScreenLines(std::string_view bytes) {
    static std::vector<std::string_view> screen;
    screen.clear();
    screen.reserve(bytes.size() + 1); // at most a screen line a byte, and one
    fuzzsupport::ForEachTextLine(
        bytes, platform::maxTextLine, [&](std::string_view line) FUZZ_MODEL_CODE {
            if (line.empty())
                screen.emplace_back();
            for (std::size_t at = 0; at < line.size(); at += screenLineWidth)
                screen.emplace_back(line.data() + at, std::min(screenLineWidth, line.size() - at));
        });
    return screen;
}

FUZZ_MODEL_CODE void CheckWindow(const ReaderState& reader, std::uint16_t records) {
    Require(reader.window.head && reader.window.head->previous == nullptr, "the window has a head");
    Require(reader.window.tail && reader.window.tail->next == nullptr, "the window has a tail");
    std::uint16_t count = 0;
    bool currentInside = false;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        ++count;
        currentInside = currentInside || page == reader.window.current;
        if (page->next)
            Require(page->next->number == page->number + 1 && page->next->previous == page,
                    "the window's pages follow each other");
    }
    Require(count == reader.window.windowSize && count <= records, "the window holds its records");
    Require(reader.window.firstNo == reader.window.head->number &&
                reader.window.lastNo == reader.window.tail->number,
            "the window's numbers are its ends'");
    Require(currentInside, "the current page is in the window");
}

// The current page, page target, shows its screen lines, and empty lines
// after the end of the text.
FUZZ_MODEL_CODE void CheckPage(const ReaderState& reader, std::uint16_t target,
                               const std::vector<std::string_view>& screen) {
    Require(reader.window.current->number == target, "the page asked for is current");
    for (int i = 1; i <= pageLines; ++i) {
        const std::size_t at = (target - 1u) * pageLines + static_cast<std::size_t>(i - 1);
        const std::string_view expected = at < screen.size() ? screen[at] : "";
        const std::string_view shown = PageLine(*reader.window.current, i);
        const bool same =
            shown.size() == expected.size() &&
            (shown.empty() || std::memcmp(shown.data(), expected.data(), shown.size()) == 0);
        Require(same, "each page shows its lines",
                [&] { return "page " + std::to_string(target) + " line " + std::to_string(i); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: the window's records less one (bits 0-1); byte 1: the number of
    // moves (bits 0-3), each one byte; then the text.
    if (size < 2)
        return 0;
    const std::uint16_t records = static_cast<std::uint16_t>((data[0] & 3) + 1);
    const std::size_t moveCount = std::min<std::size_t>(data[1] & 0x0F, size - 2);
    const std::uint8_t* moves = data + 2;
    const std::string_view text = fuzzsupport::AsText(data + 2 + moveCount, size - 2 - moveCount);

    const fuzzsupport::MemoryDriveRun drive;
    static std::string file; // kept from run to run
    file.assign(text);
    drive->MakeFile("TEXT.TXT", file);
    const std::vector<std::string_view>& screen = ModelScreenLines(text);
    const std::size_t pages = (screen.size() + pageLines - 1) / pageLines;

    // The heap holds the records asked for and no more, as in the program
    // where the free memory decides the window's size: all but four records
    // and a half are taken once, the records not asked for at each run.
    static void* const fixedBallast = platform::HeapAllocate(
        platform::FreeHeap() - (maxRecords * sizeof(PageRecord) + sizeof(PageRecord) / 2));
    Require(fixedBallast != nullptr, "the heap gives the ballast");
    const std::uint32_t freeBefore = platform::FreeHeap();
    const std::size_t ballastSize = (maxRecords - records) * sizeof(PageRecord);
    void* ballast = ballastSize > 0 ? platform::HeapAllocate(ballastSize) : nullptr;
    Require(ballastSize == 0 || ballast != nullptr, "the heap gives the ballast");

    ReaderState reader;
    reader.textName = "TEXT.TXT";
    reader.totalPages = CountPages(reader);
    BuildPages(reader);
    Require(reader.totalPages == pages, "the text has the pages of its lines",
            [&] { return std::to_string(reader.totalPages) + " for " + std::to_string(pages); });
    Require(reader.capacity == records, "the window has the records the heap gives");
    Require(reader.window.windowSize == std::min<std::size_t>(records, pages),
            "the window holds the first pages");

    if (pages > 0) {
        reader.window.current = reader.window.head;
        CheckWindow(reader, records);
        for (std::size_t m = 0; m < moveCount; ++m) {
            const std::uint16_t target = static_cast<std::uint16_t>(moves[m] % pages + 1);
            GoToPage(reader, target);
            CheckWindow(reader, records);
            CheckPage(reader, target, screen);
        }
    }
    CloseText(reader);
    if (ballast)
        platform::HeapRelease(ballast, ballastSize);
    Require(platform::FreeHeap() == freeBefore, "closing the text gives its memory back");
    return 0;
}
