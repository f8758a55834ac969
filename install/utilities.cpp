// UTILITIES: the desk utilities of the diskette in the drive, copied into
// their own directory.
#include "common/speech.h"
#include "install/actions.h"
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

constexpr const char* utilityDirectory = "\\util";

} // namespace

// Each outcome only writes its message, ending in the request for Return; the single ReadLine at
// the end waits for all of them before BackToMenu wipes the work area.
void InstallUtilities(const InstallerState& state) {
    OpenWorkArea(state);
    const std::string source = SourcePath(state, utilityDirectory);
    // The diskette is checked before the target is made, so a diskette without utilities leaves no
    // new directory on the disk.
    if (DirectoryExists(source)) {
        if (MakeDirectory(state.utilDir)) {
            CopyFiles(state.speech, source, "*.*", state.utilDir);
            platform::WriteLn();
            SayWrite(state.speech, "Copy is over! Press <Return> ...");
        } else {
            SayWrite(state.speech,
                     "Problem with the creation of " + state.utilDir + " Press <Return> ...");
        }
    } else {
        PlayTone(440, 100, 50, 5);
        SayWrite(state.speech, "The utilities cannot be found! Press <Return> ...");
    }
    platform::ReadLine();
    BackToMenu(state);
}

} // namespace tmbinstall
