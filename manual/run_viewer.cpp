// The viewer loop: the contents' first page read aloud, then one accepted key
// after another, each cutting off the speech first and followed by the title.
#include "manual/viewer.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbdoc {

bool inContents = true;
bool quit = false;
std::uint16_t curContents = 1;
TextLine* curLine = nullptr;
int savedRow = 1;

namespace {

struct ViewerKey {
    bool extended = false;
    std::uint8_t code = 0;
};

bool Accepted(const ViewerKey& key) {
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
void CarryOut(const ViewerKey& key) {
    const int r = CursorRow();
    if (!key.extended) {
        if (key.code == platform::ascii::escape) {
            if (inContents)
                quit = true;
            else
                textView::BackToContents();
        } else if (!inContents) {
            platform::Beep(); // Tab and Enter
        } else if (key.code == platform::ascii::tab) {
            contentsView::NextChapter();
        } else {
            contentsView::OpenFromContents(r);
        }
        return;
    }
    switch (key.code) {
    case platform::scan::up:
        inContents ? contentsView::LineUp(r) : textView::LineUp(r);
        break;
    case platform::scan::down:
        inContents ? contentsView::LineDown(r) : textView::LineDown(r);
        break;
    case platform::scan::pageUp:
        inContents ? contentsView::PageUp(r) : textView::PageUp(r);
        break;
    case platform::scan::pageDown:
        inContents ? contentsView::PageDown(r) : textView::PageDown(r);
        break;
    case platform::scan::home:
        inContents ? contentsView::GoFirst() : textView::GoFirst();
        break;
    case platform::scan::end:
        inContents ? contentsView::GoLast() : textView::GoLast();
        break;
    default: // F1
        ShowKeyHints();
    }
}

} // namespace

void RunViewer() {
    quit = false;
    curLine = nullptr;
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
    ShowStatusLine(true, 1, 0);
    for (int r = 1; r <= textAreaRows; ++r)
        PutRow(r, ContentsText(static_cast<std::uint16_t>(r)), true);
    CursorToRow(1);
    curContents = 1;
    inContents = true;
    do {
        const ViewerKey key = ReadViewerKey();
        CutOffSpeech();
        CarryOut(key);
        ShowStatusLine(inContents, curContents, curLine ? curLine->lineNo : 0);
    } while (!quit);
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
}

} // namespace tmbdoc
