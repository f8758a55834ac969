// How much of the manual is held at once: the whole of it when memory allows,
// loaded once at start, else the one chapter file being read.
#include "manual/manual_text.h"

#include "platform/console.h"
#include "platform/memory.h"

namespace tmbdoc {

namespace {

// Line numbers and counts are 16-bit: more memory than that many lines need
// gives no more lines, and never fewer.
constexpr std::uint32_t maxLineCount = 65535;

} // namespace

void ReckonMemory(ManualText& manual) {
    const std::uint32_t freeHeap = platform::FreeHeap();
    manual.maxTextLines =
        static_cast<std::uint16_t>(std::min(freeHeap / textLineBytes, maxLineCount));
    manual.wholeManual = freeHeap > wholeManualThreshold;
    manual.allLoaded = false;
    manual.loadedFile = 0;
    manual.textHead = manual.textTail = nullptr;
}

void LoadWholeManual(ManualText& manual) {
    if (!manual.wholeManual) {
        manual.allLoaded = false;
        return;
    }
    manual.allLoaded = true;
    manual.loadedFile = wholeManualLoaded;
    std::uint16_t lineTotal = 1;
    std::uint16_t contentsPos = 2;
    while (contentsPos < manual.contentsLineCount && manual.contents[contentsPos].text.length == 0)
        ++contentsPos;
    // The directory is not changed while the manual loads: one search tells
    // which files are there.
    const ManualFilesFound found = FindManualFiles(manual.docDir);
    std::uint64_t fileBytes = 0;
    for (std::uint8_t k = 1; k <= chapterFileCount; ++k)
        fileBytes += found.size[k];
    ReserveText(manual, fileBytes);
    for (std::uint8_t k = 1; k <= chapterFileCount; ++k) {
        if (found.present[k])
            LoadChapterText(manual, k, contentsPos, lineTotal);
        else
            platform::Beep();
    }
}

void EnsureChapterLoaded(ManualText& manual, std::uint8_t k) {
    if (manual.allLoaded || manual.loadedFile == k)
        return;
    if (!FileExists(ManualPath(manual, k)))
        return;
    FreeText(manual);
    std::uint16_t contentsPos = manual.headingLine[k];
    std::uint16_t lineTotal = 1;
    LoadChapterText(manual, k, contentsPos, lineTotal);
    manual.loadedFile = k;
}

} // namespace tmbdoc
