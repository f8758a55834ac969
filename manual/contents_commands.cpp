// The commands of the contents view. r is the cursor row before the command,
// n the number of contents lines.
#include "manual/viewer.h"

#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc::contentsView {

namespace {

void SpeakContents(std::uint16_t n) {
    Speak(speechOn, std::string(ContentsText(n)));
}

} // namespace

void LineUp(int r) {
    if (r > 1) {
        CursorToRow(r - 1);
        SpeakContents(--curContents);
    } else if (curContents <= 1) {
        platform::Beep();
    } else {
        CursorToRow(1);
        platform::InsertLine();
        PutRow(1, ContentsText(--curContents), true);
        CursorToRow(1);
    }
}

void LineDown(int r) {
    const std::uint16_t n = contentsLineCount;
    if (curContents >= n) {
        platform::Beep();
    } else if (r < textAreaRows) {
        CursorToRow(r + 1);
        SpeakContents(++curContents);
    } else {
        CursorToRow(1);
        platform::DeleteLine();
        PutRow(textAreaRows, ContentsText(++curContents), true);
        CursorToRow(textAreaRows);
    }
}

void PageUp(int r) {
    if (curContents <= 1) {
        platform::Beep();
        return;
    }
    const int d = (r - 1) + textAreaRows;
    curContents = d >= curContents ? 1 : static_cast<std::uint16_t>(curContents - d);
    ContentsPage(curContents, true);
    CursorToRow(1);
}

void PageDown(int r) {
    const std::uint16_t n = contentsLineCount;
    if (curContents >= n) {
        platform::Beep();
        return;
    }
    const int d = textAreaRows - (r - 1);
    curContents = curContents + d >= n ? n : static_cast<std::uint16_t>(curContents + d);
    ContentsPage(curContents, true);
    CursorToRow(1);
}

void GoFirst() {
    if (curContents <= 1) {
        platform::Beep();
        return;
    }
    ContentsPage(1, false);
    CursorToRow(1);
    curContents = 1;
    SpeakContents(1);
}

void GoLast() {
    const std::uint16_t n = contentsLineCount;
    if (curContents >= n) {
        platform::Beep();
        return;
    }
    const std::uint16_t first = n > textAreaRows ? static_cast<std::uint16_t>(n - 23) : 1;
    ContentsPage(first, false);
    curContents = n;
    CursorToRow(n - first + 1);
    SpeakContents(n);
}

void NextChapter() {
    const std::uint16_t n = contentsLineCount;
    if (curContents >= n || curContents >= headingLine[chapterFileCount]) {
        platform::Beep();
        return;
    }
    std::uint8_t k = 1;
    while (headingLine[k] <= curContents)
        ++k;
    curContents = headingLine[k];
    ContentsPage(curContents, true);
    CursorToRow(1);
}

void OpenFromContents(int r) {
    const std::uint8_t c = contents[curContents].chapter;
    if (c == 0) {
        platform::Beep();
        return;
    }
    const std::uint8_t before = loadedFile;
    EnsureChapterLoaded(c);
    // A chapter loaded in the place of another has released the lines the
    // cursor line may still name.
    if (loadedFile != before)
        curLine = nullptr;
    if (!FileExists(ManualPath(c))) {
        ShowMessageAndWait(std::string(textFileWord) + std::string(ManualFileTable[c].fileName) +
                           std::string(textNotFoundOnEnter));
        return;
    }
    // An entry of the chapter that leads to no line of it is refused.
    if (!contents[curContents].firstLine) {
        platform::Beep();
        return;
    }
    savedRow = r;
    curLine = contents[curContents].firstLine;
    TextPage(curLine, true);
    CursorToRow(1);
    inContents = false;
}

} // namespace tmbdoc::contentsView
