// The viewer loop: the contents' first page read aloud, then one accepted key
// after another, each cutting off the speech first and followed by the title.
#include "manual/viewer.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc {

namespace {

// Turns keystrokes into viewer commands until one of them sets quit. A key is read as a plain
// character or an extended code, held back unless some view uses it, then handed to the contents
// or text commands according to inContents. The commands change the shared ManualReader, and the
// title is redrawn from it after each one.
struct ViewerKey {
    bool extended = false;
    std::uint8_t code = 0;
};

bool Accepted(const ViewerKey& key) {
    // Plain and extended codes overlap, so the flag decides which set applies: 72 is the letter H
    // as a character but the Up arrow as a scan code.
    if (!key.extended)
        return key.code == platform::ascii::tab || key.code == platform::ascii::carriageReturn ||
               key.code == platform::ascii::escape;
    switch (key.code) {
    case platform::scan::up:
    case platform::scan::down:
    case platform::scan::pageUp:
    case platform::scan::pageDown:
    case platform::scan::home:
    case platform::scan::end:
    case platform::scan::f1:
        return true;
    default:
        return false;
    }
}

// Reads keys until one the viewer knows; the others ring the bell.
ViewerKey ReadViewerKey() {
    for (;;) {
        ViewerKey key;
        key.code = platform::ReadKey();
        // A zero announces an extended key whose scan code is the next read; left unread, that
        // code would pass for a key of its own.
        if (key.code == 0) {
            key.extended = true;
            key.code = platform::ReadKey();
        }
        if (Accepted(key))
            return key;
        platform::Beep();
    }
}

// The key's command in the view the viewer is in.
void CarryOut(ManualReader& reader, const ViewerKey& key) {
    const int r = CursorRow();
    if (!key.extended) {
        if (key.code == platform::ascii::escape) {
            if (reader.inContents)
                reader.quit = true;
            else
                textView::BackToContents(reader);
        } else if (!reader.inContents) {
            platform::Beep(); // Tab and Enter
        } else if (key.code == platform::ascii::tab) {
            contentsView::NextChapter(reader);
        } else {
            contentsView::OpenFromContents(reader, r);
        }
        return;
    }
    switch (key.code) {
    case platform::scan::up:
        reader.inContents ? contentsView::LineUp(reader, r) : textView::LineUp(reader, r);
        break;
    case platform::scan::down:
        reader.inContents ? contentsView::LineDown(reader, r) : textView::LineDown(reader, r);
        break;
    case platform::scan::pageUp:
        reader.inContents ? contentsView::PageUp(reader, r) : textView::PageUp(reader, r);
        break;
    case platform::scan::pageDown:
        reader.inContents ? contentsView::PageDown(reader, r) : textView::PageDown(reader, r);
        break;
    case platform::scan::home:
        reader.inContents ? contentsView::GoFirst(reader) : textView::GoFirst(reader);
        break;
    case platform::scan::end:
        reader.inContents ? contentsView::GoLast(reader) : textView::GoLast(reader);
        break;
    // Accepted has turned away the other codes; one added there needs its own case here, or it
    // shows the hints.
    default: // F1
        // The wait does not take the key that ends it, so that key is the next command read.
        ShowKeyHints(reader);
    }
}

} // namespace

void RunViewer(ManualReader& reader) {
    reader.quit = false;
    reader.curLine = nullptr;
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
    // Leaves the window on the text area, so that row 1 in the loop below is screen row 2.
    ShowStatusLine(reader.speech, true, 1, 0);
    for (int r = 1; r <= textAreaRows; ++r)
        PutRow(reader.speech, r, ContentsText(reader.manual, static_cast<std::uint16_t>(r)));
    CursorToRow(1);
    reader.curContents = 1;
    reader.inContents = true;
    do {
        const ViewerKey key = ReadViewerKey();
        CutOffSpeech(reader.speech);
        CarryOut(reader, key);
        ShowStatusLine(reader.speech, reader.inContents, reader.curContents,
                       reader.curLine ? reader.curLine->lineNo : 0);
    } while (!reader.quit);
    // The last title call left the window below row 1; a clear without this would miss the title.
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
}

} // namespace tmbdoc
