// The commands of the text view. r is the cursor row before the command.
// Every move stays inside the open chapter file.
#include "manual/viewer.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc::textView {

namespace {

void SpeakLine(const TextLine& line) {
    Speak(speechOn, std::string(View(line.text)));
}

} // namespace

void LineUp(int r) {
    if (r > 1) {
        CursorToRow(r - 1);
        curLine = curLine->prev;
        SpeakLine(*curLine);
    } else if (FirstOfFile(*curLine)) {
        platform::Beep();
    } else {
        CursorToRow(1);
        platform::InsertLine();
        curLine = curLine->prev;
        PutRow(1, View(curLine->text), true);
        CursorToRow(1);
    }
}

void LineDown(int r) {
    if (LastOfFile(*curLine)) {
        platform::Beep();
    } else if (r < textAreaRows) {
        CursorToRow(r + 1);
        curLine = curLine->next;
        SpeakLine(*curLine);
    } else {
        CursorToRow(1);
        platform::DeleteLine();
        curLine = curLine->next;
        PutRow(textAreaRows, View(curLine->text), true);
        CursorToRow(textAreaRows);
    }
}

void PageUp(int r) {
    if (FirstOfFile(*curLine)) {
        platform::Beep();
        return;
    }
    for (int i = 0; i < (r - 1) + textAreaRows && !FirstOfFile(*curLine); ++i)
        curLine = curLine->prev;
    TextPage(curLine, true);
    CursorToRow(1);
}

void PageDown(int r) {
    if (LastOfFile(*curLine)) {
        platform::Beep();
        return;
    }
    for (int i = 0; i < textAreaRows - (r - 1) && !LastOfFile(*curLine); ++i)
        curLine = curLine->next;
    TextPage(curLine, true);
    CursorToRow(1);
}

void GoFirst() {
    if (FirstOfFile(*curLine)) {
        platform::Beep();
        return;
    }
    while (!FirstOfFile(*curLine))
        curLine = curLine->prev;
    TextPage(curLine, false);
    CursorToRow(1);
    SpeakLine(*curLine);
}

void GoLast() {
    if (LastOfFile(*curLine)) {
        platform::Beep();
        return;
    }
    while (!LastOfFile(*curLine))
        curLine = curLine->next;
    const TextLine* first = curLine;
    int row = 1;
    while (row < textAreaRows && !FirstOfFile(*first)) {
        first = first->prev;
        ++row;
    }
    TextPage(first, false);
    CursorToRow(row);
    SpeakLine(*curLine);
}

void BackToContents() {
    inContents = true;
    ContentsPage(static_cast<std::uint16_t>(curContents - (savedRow - 1)), false);
    CursorToRow(savedRow);
    Speak(speechOn, std::string(ContentsText(curContents)));
}

} // namespace tmbdoc::textView
