// The viewer: the status line on row 1 and the 24-row text area below it,
// the contents view and the text view of one chapter file, and the keys.
#pragma once

#include "common/speech.h"
#include "manual/manual_text.h"

#include <cstdint>
#include <string>

namespace tmbdoc {

inline constexpr int textAreaRows = 24;
inline constexpr int textAreaTop = 2; // screen row of the text area's row 1

// The state of one run of the reader: the manual and the viewer's place in it.
struct ManualReader {
    ManualText manual;
    bool inContents = true;
    bool quit = false;
    std::uint16_t curContents = 1; // the contents line under (or opened from) the cursor
    TextLine* curLine = nullptr;   // the text line under the cursor in the text view
    int savedRow = 1;              // the cursor row when the text view was opened
    SpeechState speech;            // the speech driver found at start
};

// The program's main block.
void RunManualReader();
// The viewer loop, from the contents' first page to Esc in the contents view.
void RunViewer(ManualReader& reader);

// Rewrites row 1: the key hints of the view (spoken) when both numbers are 0,
// else the title with the view and its number (written only).
void ShowStatusLine(const SpeechState& speech, bool viewInContents, std::uint16_t contentsNo,
                    std::uint16_t lineNo);
// The text spoken and written on row 1, then a wait for a key, not taken.
void ShowMessageAndWait(const SpeechState& speech, const std::string& text);

// F1 in either view: the hints until a key is waiting.
void ShowKeyHints(const ManualReader& reader);

// The text area's row r (1 to 24) shows the text, spoken first when speech
// is on (a page drawn silent is given Silent(reader.speech)).
void PutRow(const SpeechState& speech, int r, std::string_view text);
// Pages drawn from the top of the cleared text area.
void ContentsPage(const SpeechState& speech, const ManualText& manual, std::uint16_t first);
void TextPage(const SpeechState& speech, const TextLine* first);
std::string_view ContentsText(const ManualText& manual, std::uint16_t n);
void CursorToRow(int r);
int CursorRow();
void CutOffSpeech(const SpeechState& speech);

// The commands of the contents view; r is the cursor row before the command.
namespace contentsView {
void LineUp(ManualReader& reader, int r);
void LineDown(ManualReader& reader, int r);
void PageUp(ManualReader& reader, int r);
void PageDown(ManualReader& reader, int r);
void GoFirst(ManualReader& reader);
void GoLast(ManualReader& reader);
void NextChapter(ManualReader& reader);
void OpenFromContents(ManualReader& reader, int r);
} // namespace contentsView

// The commands of the text view.
namespace textView {
void LineUp(ManualReader& reader, int r);
void LineDown(ManualReader& reader, int r);
void PageUp(ManualReader& reader, int r);
void PageDown(ManualReader& reader, int r);
void GoFirst(ManualReader& reader);
void GoLast(ManualReader& reader);
void BackToContents(ManualReader& reader);
} // namespace textView

} // namespace tmbdoc
