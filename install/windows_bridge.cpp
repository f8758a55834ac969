// WINDOWS 3.1: the installer of the OUTSPOKEN screen reader run from its own
// diskette, then the bridge files of the first diskette copied into its
// directory.
#include "common/speech.h"
#include "install/actions.h"
#include "install/child_programs.h"
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

constexpr const char* bridgeDirectory = "\\ostmbdrv";
// The file in the root of OUTSPOKEN's diskette.
constexpr const char* bridgeMark = "\\ostmbdrv.dll";
constexpr const char* outspokenInstaller = "\\install.exe";
// OUTSPOKEN and Windows have their own places, whatever the settings.
constexpr const char* outspokenDir = "c:\\osw";
constexpr const char* windowsDir = "c:\\windows";

} // namespace

void InstallWindowsBridge(const InstallerState& state) {
    if (!DirectoryExists(SourcePath(state, bridgeDirectory))) {
        OpenWorkArea(state);
        platform::Beep();
        SayWriteLn(state.speech, "Not available with this version of Timbrale!!!");
        SayWrite(state.speech, "Press <Return>... ");
        platform::ReadLine();
        BackToMenu(state);
        return;
    }
    platform::ClearScreen();
    do {
        platform::GotoXY(10, 10);
        SayWrite(state.speech, "Insert the diskett of OUTSPOKEN then press <RETURN> ... ");
        platform::ReadLine();
    } while (!FileReadable(SourcePath(state, bridgeMark)));
    const std::string arguments = std::string(outspokenDir) + " " + windowsDir + " sanspilote";
    if (RunChildProgram(state.speech, SourcePath(state, outspokenInstaller), arguments, true)) {
        platform::WriteLn();
        SayWrite(state.speech, "Press <Return> ... ");
        platform::ReadLine();
        WaitForDiskette(state, firstDiskette);
        CopyFiles(state.speech, SourcePath(state, bridgeDirectory), "*.*", outspokenDir);
    } else {
        WaitForDiskette(state, firstDiskette);
    }
    platform::ClearScreen();
    ShowTitle(Silent(state.speech));
    BackToMenu(state);
}

} // namespace tmbinstall
