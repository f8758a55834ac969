// The commands of the text view. r is the cursor row before the command.
// Every move stays inside the open chapter file.
#include "manual/viewer.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc::textView {

namespace {

// Steps curLine along the linked text lines and moves the cursor row with it, so that both stay on
// one line. The list can hold the whole manual, so FirstOfFile and LastOfFile bound the moves, not
// null links. Page moves speak the page as they draw it; jumps to either end speak only the line
// they land on.
void SpeakLine(const SpeechState& speech, const TextLine& line) {
    Speak(speech, std::string(View(line.text)));
}

} // namespace

void LineUp(ManualReader& reader, int r) {
    if (r > 1) {
        CursorToRow(r - 1);
        reader.curLine = reader.curLine->prev;
        SpeakLine(reader.speech, *reader.curLine);
    } else if (FirstOfFile(*reader.curLine)) {
        platform::Beep();
    } else {
        CursorToRow(1);
        platform::InsertLine();
        reader.curLine = reader.curLine->prev;
        PutRow(reader.speech, 1, View(reader.curLine->text));
        CursorToRow(1);
    }
}

void LineDown(ManualReader& reader, int r) {
    if (LastOfFile(*reader.curLine)) {
        platform::Beep();
    } else if (r < textAreaRows) {
        CursorToRow(r + 1);
        reader.curLine = reader.curLine->next;
        SpeakLine(reader.speech, *reader.curLine);
    } else {
        CursorToRow(1);
        platform::DeleteLine();
        reader.curLine = reader.curLine->next;
        PutRow(reader.speech, textAreaRows, View(reader.curLine->text));
        CursorToRow(textAreaRows);
    }
}

void PageUp(ManualReader& reader, int r) {
    if (FirstOfFile(*reader.curLine)) {
        platform::Beep();
        return;
    }
    for (int i = 0; i < (r - 1) + textAreaRows && !FirstOfFile(*reader.curLine); ++i)
        reader.curLine = reader.curLine->prev;
    TextPage(reader.speech, reader.curLine);
    CursorToRow(1);
}

void PageDown(ManualReader& reader, int r) {
    if (LastOfFile(*reader.curLine)) {
        platform::Beep();
        return;
    }
    for (int i = 0; i < textAreaRows - (r - 1) && !LastOfFile(*reader.curLine); ++i)
        reader.curLine = reader.curLine->next;
    TextPage(reader.speech, reader.curLine);
    CursorToRow(1);
}

void GoFirst(ManualReader& reader) {
    if (FirstOfFile(*reader.curLine)) {
        platform::Beep();
        return;
    }
    while (!FirstOfFile(*reader.curLine))
        reader.curLine = reader.curLine->prev;
    TextPage(Silent(reader.speech), reader.curLine);
    CursorToRow(1);
    SpeakLine(reader.speech, *reader.curLine);
}

void GoLast(ManualReader& reader) {
    if (LastOfFile(*reader.curLine)) {
        platform::Beep();
        return;
    }
    while (!LastOfFile(*reader.curLine))
        reader.curLine = reader.curLine->next;
    const TextLine* first = reader.curLine;
    int row = 1;
    while (row < textAreaRows && !FirstOfFile(*first)) {
        first = first->prev;
        ++row;
    }
    TextPage(Silent(reader.speech), first);
    CursorToRow(row);
    SpeakLine(reader.speech, *reader.curLine);
}

void BackToContents(ManualReader& reader) {
    reader.inContents = true;
    ContentsPage(Silent(reader.speech), reader.manual,
                 static_cast<std::uint16_t>(reader.curContents - (reader.savedRow - 1)));
    CursorToRow(reader.savedRow);
    Speak(reader.speech, std::string(ContentsText(reader.manual, reader.curContents)));
}

} // namespace tmbdoc::textView
