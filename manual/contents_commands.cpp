// The commands of the contents view. r is the cursor row before the command,
// n the number of contents lines.
#include "manual/viewer.h"

#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc::contentsView {

namespace {

// Speaks entry n without drawing it, for moves to a row that is already on the screen.
void SpeakContents(const ManualReader& reader, std::uint16_t n) {
    Speak(reader.speech, std::string(ContentsText(reader.manual, n)));
}

} // namespace

// The screen shows consecutive entries, so row 1 holds entry curContents - r + 1. The row and
// curContents must therefore move together, or every later command would count from a wrong top.
void LineUp(ManualReader& reader, int r) {
    if (r > 1) {
        CursorToRow(r - 1);
        SpeakContents(reader, --reader.curContents);
    } else if (reader.curContents <= 1) {
        platform::Beep();
    } else {
        // On the top row the list scrolls instead: the inserted line pushes the others down, and
        // the entry before is written into the gap.
        CursorToRow(1);
        platform::InsertLine();
        PutRow(reader.speech, 1, ContentsText(reader.manual, --reader.curContents));
        CursorToRow(1);
    }
}

// The end of the list is tested before the row, because a short list ends above the last row of
// the text area.
void LineDown(ManualReader& reader, int r) {
    const std::uint16_t n = reader.manual.contentsLineCount;
    if (reader.curContents >= n) {
        platform::Beep();
    } else if (r < textAreaRows) {
        CursorToRow(r + 1);
        SpeakContents(reader, ++reader.curContents);
    } else {
        // Deleting row 1 moves the rest up and frees the last row for the next entry.
        CursorToRow(1);
        platform::DeleteLine();
        PutRow(reader.speech, textAreaRows, ContentsText(reader.manual, ++reader.curContents));
        CursorToRow(textAreaRows);
    }
}

void PageUp(ManualReader& reader, int r) {
    if (reader.curContents <= 1) {
        platform::Beep();
        return;
    }
    // r - 1 lines lead to the entry in the top row, and a full page more to the top of the page
    // before. With 24 rows and entry 40 on row 5, the top is 36, d is 28 and the new page begins
    // at 12. When d reaches curContents the page begins at 1, which keeps the unsigned subtraction
    // from wrapping.
    const int d = (r - 1) + textAreaRows;
    reader.curContents =
        d >= reader.curContents ? 1 : static_cast<std::uint16_t>(reader.curContents - d);
    ContentsPage(reader.speech, reader.manual, reader.curContents);
    CursorToRow(1);
}

void PageDown(ManualReader& reader, int r) {
    const std::uint16_t n = reader.manual.contentsLineCount;
    if (reader.curContents >= n) {
        platform::Beep();
        return;
    }
    // The distance to the entry just below the screen: with 24 rows and entry 40 on row 5, d is 20
    // and the new page begins at 60, after 36 to 59. Past the end, the last entry stands alone in
    // the top row.
    const int d = textAreaRows - (r - 1);
    reader.curContents =
        reader.curContents + d >= n ? n : static_cast<std::uint16_t>(reader.curContents + d);
    ContentsPage(reader.speech, reader.manual, reader.curContents);
    CursorToRow(1);
}

void GoFirst(ManualReader& reader) {
    if (reader.curContents <= 1) {
        platform::Beep();
        return;
    }
    // The page is drawn with speech silenced, so that only the entry under the cursor is spoken.
    ContentsPage(Silent(reader.speech), reader.manual, 1);
    CursorToRow(1);
    reader.curContents = 1;
    SpeakContents(reader, 1);
}

void GoLast(ManualReader& reader) {
    const std::uint16_t n = reader.manual.contentsLineCount;
    if (reader.curContents >= n) {
        platform::Beep();
        return;
    }
    // The last page is kept full: with 100 entries it begins at 77 and the cursor goes to row 24;
    // with 10 it begins at 1 and the cursor goes to row 10.
    const std::uint16_t first = n > textAreaRows ? static_cast<std::uint16_t>(n - 23) : 1;
    ContentsPage(Silent(reader.speech), reader.manual, first);
    reader.curContents = n;
    CursorToRow(n - first + 1);
    SpeakContents(reader, n);
}

void NextChapter(ManualReader& reader) {
    const std::uint16_t n = reader.manual.contentsLineCount;
    if (reader.curContents >= n ||
        reader.curContents >= reader.manual.headingLine[chapterFileCount]) {
        platform::Beep();
        return;
    }
    std::uint8_t k = 1;
    while (reader.manual.headingLine[k] <= reader.curContents)
        ++k;
    reader.curContents = reader.manual.headingLine[k];
    ContentsPage(reader.speech, reader.manual, reader.curContents);
    CursorToRow(1);
}

void OpenFromContents(ManualReader& reader, int r) {
    const std::uint8_t c = reader.manual.contents[reader.curContents].chapter;
    if (c == 0) {
        platform::Beep();
        return;
    }
    // Remembered to tell whether EnsureChapterLoaded changed the chapter in memory.
    const std::uint8_t before = reader.manual.loadedFile;
    EnsureChapterLoaded(reader.manual, c);
    // A chapter loaded in the place of another has released the lines the
    // cursor line may still name.
    if (reader.manual.loadedFile != before)
        reader.curLine = nullptr;
    // Tested before firstLine, which a missing file also leaves empty, so that the reader is told
    // the file's name instead of only hearing a beep.
    if (!FileExists(ManualPath(reader.manual, c))) {
        ShowMessageAndWait(reader.speech, std::string(textFileWord) +
                                              std::string(ManualFileTable[c].fileName) +
                                              std::string(textNotFoundOnEnter));
        return;
    }
    // An entry of the chapter that leads to no line of it is refused.
    if (!reader.manual.contents[reader.curContents].firstLine) {
        platform::Beep();
        return;
    }
    // The view changes only after every refusal has been passed; until here the contents page
    // stays in force. curContents is left alone, so with the saved row it still describes the
    // place in the contents.
    reader.savedRow = r;
    reader.curLine = reader.manual.contents[reader.curContents].firstLine;
    TextPage(reader.speech, reader.curLine);
    CursorToRow(1);
    reader.inContents = false;
}

} // namespace tmbdoc::contentsView
