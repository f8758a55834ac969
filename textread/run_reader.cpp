// The reader's run: speech driver, text, header, keys, and the end. The run
// owns the reader's state.
#include "textread/reader_screen.h"

#include "common/speech.h"
#include "textread/text_pages.h"

namespace tmbtexte {

void RunReader() {
    ReaderState reader;
    reader.speech = FindSpeechDriver();
    if (!OpenText(reader))
        return;
    ShowHeader(reader);
    KeyLoop(reader);
    CloseText(reader);
}

} // namespace tmbtexte
