// The text area: its rows, its pages of contents lines or chapter lines, and
// the cursor, which always stands in column 1.
#include "manual/viewer.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/speech_protocol.h"

namespace tmbdoc {

void CutOffSpeech() {
    SpeechCommand(speechOn, speechDriver::speechControl, speechDriver::cutOff);
}

void CursorToRow(int r) {
    platform::GotoXY(1, r);
}

int CursorRow() {
    return platform::WhereY();
}

// A line goes into the cells of its row as it is: an 80-character line on
// the bottom row leaves the page where it is, and a control byte in a
// manual file shows as its glyph instead of moving the cursor.
void PutRow(int r, std::string_view text, bool spoken) {
    if (spoken)
        Speak(speechOn, std::string(text));
    CursorToRow(r);
    platform::WriteGlyphs(text);
}

std::string_view ContentsText(const ManualText& manual, std::uint16_t n) {
    return n >= 1 && n <= maxContentsLines ? View(manual.contents[n].text) : std::string_view();
}

void ContentsPage(const ManualText& manual, std::uint16_t first, bool spoken) {
    platform::ClearScreen();
    for (int r = 1; r <= textAreaRows && first + r - 1 <= manual.contentsLineCount; ++r)
        PutRow(r, ContentsText(manual, static_cast<std::uint16_t>(first + r - 1)), spoken);
}

void TextPage(const TextLine* first, bool spoken) {
    platform::ClearScreen();
    const TextLine* line = first;
    for (int r = 1; r <= textAreaRows && line; ++r) {
        PutRow(r, View(line->text), spoken);
        line = LastOfFile(*line) ? nullptr : line->next;
    }
}

} // namespace tmbdoc
