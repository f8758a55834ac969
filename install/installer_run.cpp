// The installer's start: the speech driver, the start directory, then the
// main menu or the unattended installation.
#include "install/installer_state.h"
#include "install/main_flow.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/program.h"

namespace tmbinstall {

namespace {

// "A:\" is the longest current directory accepted: the root of a drive.
constexpr std::size_t rootLength = 3;

} // namespace

char CheckStartDirectory(const SpeechState& speech) {
    char drive = 0;
    std::string directory;
    if (platform::GetCurrentDrive(drive) != platform::dosOk ||
        platform::GetCurrentDirectory(0, directory) != platform::dosOk) {
        SayWriteLn(speech, std::string("Cannot detect the current directory") + "...");
        return 0;
    }
    const std::string current = std::string(1, drive) + ":\\" + directory;
    if (current[0] >= 'C' || current.size() > rootLength) {
        SayWriteLn(
            speech,
            std::string(
                "<INSTALL> must be typed when at the root of the drive containing the diskette") +
                "...");
        return 0;
    }
    return current[0];
}

void RunInstaller() {
    InstallerState state;
    state.normalAttribute = platform::TextAttribute();
    state.speech = FindSpeechDriver();
    state.sourceDrive = CheckStartDirectory(state.speech);
    if (state.sourceDrive == 0)
        return;
    const int parameters = platform::ParamCount();
    if (parameters == 0)
        RunInteractive(state);
    else if (parameters == 2)
        RunAutomatic(state);
    else
        platform::Beep();
}

} // namespace tmbinstall
