// The text area: its rows, its pages of contents lines or chapter lines, and
// the cursor, which always stands in column 1.
#include "manual/viewer.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/speech_protocol.h"

namespace tmbdoc {

void CutOffSpeech(const SpeechState& speech) {
    SpeechCommand(speech, speechDriver::speechControl, speechDriver::cutOff);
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
void PutRow(const SpeechState& speech, int r, std::string_view text) {
    Speak(speech, std::string(text));
    CursorToRow(r);
    platform::WriteGlyphs(text);
}

std::string_view ContentsText(const ManualText& manual, std::uint16_t n) {
    return n >= 1 && n <= maxContentsLines ? View(manual.contents[n].text) : std::string_view();
}

void ContentsPage(const SpeechState& speech, const ManualText& manual, std::uint16_t first) {
    platform::ClearScreen();
    for (int r = 1; r <= textAreaRows && first + r - 1 <= manual.contentsLineCount; ++r)
        PutRow(speech, r, ContentsText(manual, static_cast<std::uint16_t>(first + r - 1)));
}

void TextPage(const SpeechState& speech, const TextLine* first) {
    platform::ClearScreen();
    const TextLine* line = first;
    for (int r = 1; r <= textAreaRows && line; ++r) {
        PutRow(speech, r, View(line->text));
        line = LastOfFile(*line) ? nullptr : line->next;
    }
}

} // namespace tmbdoc
