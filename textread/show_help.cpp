// The help page: 20 lines in a window of the screen, each spoken and written,
// until a key is pressed.
#include "textread/reader_screen.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "textread/reader_texts.h"

namespace tmbtexte {

namespace {

constexpr int helpLeft = 10, helpTop = 2, helpRight = 70, helpBottom = 21;

} // namespace

void ShowHelp(const SpeechState& speech) {
    CutOffSpeech(speech);
    ClearPageRows();
    platform::SetWindow(helpLeft, helpTop, helpRight, helpBottom);
    for (int i = 1; i <= helpLines; ++i) {
        platform::GotoXY(1, i);
        SayWrite(speech, std::string(HelpText[static_cast<std::size_t>(i - 1)]));
    }
    // An extended key leaves its second code for the key loop.
    platform::ReadKey();
    platform::ClearScreen();
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
}

} // namespace tmbtexte
