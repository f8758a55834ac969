// The reader's run: speech driver, text, header, keys, and the end.
#include "textread/reader_screen.h"

#include "common/speech.h"
#include "textread/text_pages.h"

namespace tmbtexte {

void RunReader() {
    speechOn = FindSpeechDriver();
    if (!OpenText())
        return;
    ShowHeader();
    KeyLoop();
    CloseText();
}

} // namespace tmbtexte
