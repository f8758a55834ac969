// Row 1 of the screen: the title with the view and its number, the key hints,
// or a message waiting for a key. The text area below keeps its cursor row.
#include "manual/viewer.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc {

namespace {

// Row 1 becomes the output area, cleared; the text area's cursor row is
// given back.
int OpenStatusRow() {
    const int row = CursorRow();
    platform::SetWindow(1, 1, platform::screenColumns, 1);
    platform::ClearScreen();
    return row;
}

void CloseStatusRow(int row) {
    platform::SetWindow(1, textAreaTop, platform::screenColumns, platform::screenRows);
    CursorToRow(row);
}

} // namespace

void ShowStatusLine(const SpeechState& speech, bool viewInContents, std::uint16_t contentsNo,
                    std::uint16_t lineNo) {
    const int row = OpenStatusRow();
    if (contentsNo == 0 && lineNo == 0) {
        SayWrite(speech, std::string(viewInContents ? contentsHints : textHints));
    } else {
        std::string title = std::string(banner) + std::string(titleSeparatorF1) +
                            std::string(titleHelp) + std::string(titleSeparator);
        if (viewInContents)
            title += std::string(titleContents) + RightAligned(contentsNo, titleNumberWidth);
        else
            title += std::string(titleManual) + RightAligned(lineNo, titleNumberWidth);
        platform::Write(title);
    }
    CloseStatusRow(row);
}

void ShowMessageAndWait(const SpeechState& speech, const std::string& text) {
    const int row = OpenStatusRow();
    SayWrite(speech, text);
    CloseStatusRow(row);
    platform::WaitForKey();
}

void ShowKeyHints(const ManualReader& reader) {
    ShowStatusLine(reader.speech, reader.inContents, 0, 0);
    platform::WaitForKey();
}

} // namespace tmbdoc
