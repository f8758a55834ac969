// How much of the manual is held at once: the whole of it when memory allows,
// loaded once at start, else the one chapter file being read.
#include "manual/manual_text.h"

#include "platform/console.h"
#include "platform/memory.h"

namespace tmbdoc {

std::uint16_t maxTextLines = 0;
bool wholeManual = false;
bool allLoaded = false;

namespace {

// Line numbers and counts are 16-bit: more memory than that many lines need
// gives no more lines, and never fewer.
constexpr std::uint32_t maxLineCount = 65535;

} // namespace

void ReckonMemory() {
    const std::uint32_t freeHeap = platform::FreeHeap();
    maxTextLines = static_cast<std::uint16_t>(std::min(freeHeap / textLineBytes, maxLineCount));
    wholeManual = freeHeap > wholeManualThreshold;
    allLoaded = false;
    loadedFile = 0;
    textHead = textTail = nullptr;
}

void LoadWholeManual() {
    if (!wholeManual) {
        allLoaded = false;
        return;
    }
    allLoaded = true;
    loadedFile = wholeManualLoaded;
    std::uint16_t lineTotal = 1;
    std::uint16_t contentsPos = 2;
    while (contentsPos < contentsLineCount && contents[contentsPos].text.length == 0)
        ++contentsPos;
    for (std::uint8_t k = 1; k <= chapterFileCount; ++k) {
        if (FileExists(ManualPath(k)))
            LoadChapterText(k, contentsPos, lineTotal);
        else
            platform::Beep();
    }
}

void EnsureChapterLoaded(std::uint8_t k) {
    if (allLoaded || loadedFile == k)
        return;
    if (!FileExists(ManualPath(k)))
        return;
    FreeText();
    std::uint16_t contentsPos = headingLine[k];
    std::uint16_t lineTotal = 1;
    LoadChapterText(k, contentsPos, lineTotal);
    loadedFile = k;
}

} // namespace tmbdoc
