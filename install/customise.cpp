// CUSTOMISE: the three target directories edited, the changed ones created.
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "install/menus.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"

#include <array>

namespace tmbinstall {

namespace {

constexpr std::uint16_t directoryWidth = 70;

// A directory the editor loop takes: a drive letter from A to D, a colon and
// a backslash ("c:\..."). A space, a digit or a sign before the colon names
// no drive and is refused like a drive above D.
bool DirectoryAccepted(const std::string& value) {
    if (value.size() < 3 || value[1] != ':' || value[2] != '\\')
        return false;
    const char drive = UpCaseText(value.substr(0, 1))[0];
    return drive >= 'A' && drive <= 'D';
}

std::string AskDirectory(InstallerState& state, const std::string& initial,
                         const std::string& purpose) {
    SayWriteLn(state.speech, "Type in the complete name of the directory in which you wish to");
    SayWriteLn(state.speech, "      " + purpose);
    const int row = platform::WhereY();
    const int column = platform::WhereX();
    Speak(state.speech, initial);
    std::string value = initial;
    do {
        value = EditField(state, row, column, 1, value, directoryWidth, ' ', anyCharacter, 0,
                          state.normalAttribute);
    } while (!DirectoryAccepted(value));
    if (value.back() == '\\')
        value.pop_back();
    platform::WriteLn();
    return value;
}

void TakeDirectory(const SpeechState& speech, std::string& setting, const std::string& value) {
    if (value == setting)
        return;
    setting = value;
    if (MakeDirectory(setting))
        SayWriteLn(speech, std::string("Creation of the directory") + " " + setting);
    else
        SayWriteLn(speech, std::string("Indeterminate error, unsuccessful installation") + "...");
}

} // namespace

void Customise(InstallerState& state) {
    OpenWorkArea(state);
    const std::string m = AskDirectory(state, state.mainDir, "copy the main files of the software");
    const std::string b =
        AskDirectory(state, state.batchDir + "\\", "copy the program batch files");
    const std::string u = AskDirectory(state, state.utilDir, "copy the utilities");
    TakeDirectory(state.speech, state.mainDir, m);
    TakeDirectory(state.speech, state.batchDir, b);
    TakeDirectory(state.speech, state.utilDir, u);
    platform::WriteLn();
    SayWrite(state.speech, "Press <Return> to continue");
    platform::ReadLine();
    BackToMenu(state);
}

} // namespace tmbinstall
