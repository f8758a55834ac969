// MANUAL: the manual reader of the diskette started on the diskette's
// manual, the installer's screen given back afterwards.
#include "common/speech.h"
#include "install/actions.h"
#include "install/child_programs.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "platform/console.h"

namespace tmbinstall {

void ReadManual(const InstallerState& state) {
    platform::ClearScreen();
    platform::GotoXY(10, 10);
    SayWrite(state.speech, "Loading manual ... please wait");
    RunChildProgram(state.speech, SourcePath(state, "\\program\\tmbdoc.exe"),
                    SourcePath(state, "\\document"), false);
    platform::ClearScreen();
    ShowTitle(Silent(state.speech));
    BackToMenu(state);
}

} // namespace tmbinstall
