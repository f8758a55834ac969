// The commands of the contents view. r is the cursor row before the command,
// n the number of contents lines.
#include "manual/viewer.h"

#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc {

namespace {

void SpeakContents(std::uint16_t n) {
    Speak(speechOn, std::string(ContentsText(n)));
}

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

void LineDown(int r, std::uint16_t n) {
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

void PageDown(int r, std::uint16_t n) {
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

void GoLast(std::uint16_t n) {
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

void NextChapter(std::uint16_t n) {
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

} // namespace

void ContentsCommand(bool extended, std::uint8_t code) {
    const int r = CursorRow();
    const std::uint16_t n = contentsLineCount;
    if (!extended) {
        if (code == keyTab)
            NextChapter(n);
        else if (code == keyEnter)
            OpenFromContents(r);
        else if (code == keyEscape)
            quit = true;
        return;
    }
    switch (code) {
    case platform::scan::up:
        LineUp(r);
        break;
    case platform::scan::down:
        LineDown(r, n);
        break;
    case platform::scan::pageUp:
        PageUp(r);
        break;
    case platform::scan::pageDown:
        PageDown(r, n);
        break;
    case platform::scan::home:
        GoFirst();
        break;
    case platform::scan::end:
        GoLast(n);
        break;
    case platform::scan::f1:
        ShowKeyHints();
        break;
    default:
        break;
    }
}

} // namespace tmbdoc
