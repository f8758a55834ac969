// MANUAL: the manual reader of the diskette started on the diskette's
// manual, the installer's screen given back afterwards.
#include "common/speech.h"
#include "install/actions.h"
#include "install/child_programs.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "platform/console.h"

namespace tmbinstall {

void ReadManual() {
    platform::ClearScreen();
    platform::GotoXY(10, 10);
    SayWrite("Loading manual ... please wait");
    RunChildProgram(SourcePath("\\program\\tmbdoc.exe"), SourcePath("\\document"), false);
    platform::ClearScreen();
    ShowTitle(false);
    BackToMenu();
}

} // namespace tmbinstall
