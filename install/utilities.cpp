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

void InstallUtilities() {
    OpenWorkArea();
    const std::string source = SourcePath(utilityDirectory);
    if (DirectoryExists(source)) {
        if (MakeDirectory(utilDir)) {
            CopyFiles(source, "*.*", utilDir);
            platform::WriteLn();
            SayWrite("Copy is over! Press <Return> ...");
        } else {
            SayWrite("Problem with the creation of " + utilDir + " Press <Return> ...");
        }
    } else {
        PlayTone(440, 100, 50, 5);
        SayWrite("The utilities cannot be found! Press <Return> ...");
    }
    platform::ReadLine();
    BackToMenu();
}

} // namespace tmbinstall
