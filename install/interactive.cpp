// The main menu: one action after another until EXIT.
#include "install/actions.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "install/menus.h"

#include "common/speech.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

// Drives the main menu as a loop of choose, act and move on, with the highlighted item kept in the
// shared state between turns. The enumerators equal the positions of the first eight entries of
// MenuTable, so the table and this list must keep the same order. The last one, 8, also serves as
// the menu's item count and as the loop's way out.
enum MainMenuItem : std::uint16_t {
    customiseItem = 1,
    mainProgramItem,
    driversItem,
    profilesItem,
    utilitiesItem,
    manualItem,
    windowsItem,
    exitItem,
};

} // namespace

void RunInteractive(InstallerState& state) {
    state.installMode = interactiveMode;
    // ShowTitle clears the screen, so the menu box has to be drawn after it.
    ShowTitle(state.speech);
    DrawMenuBox(state);
    state.mainMenuItem = customiseItem;
    for (;;) {
        // From row 7 with one blank row between items, EXIT (item 8) falls on row 7 + 7 * 2 = 21,
        // just inside the box.
        state.mainMenuItem =
            ChooseFromMenu(state, 7, 1, platform::screenColumns, 1, exitItem,
                           static_cast<std::uint8_t>(state.mainMenuItem), true, MenuTable, 0);
        switch (state.mainMenuItem) {
        case customiseItem:
            Customise(state);
            break;
        case mainProgramItem:
            InstallMainProgram(state);
            break;
        case driversItem:
            ShowDriverWindow(state, 0, 1);
            break;
        case profilesItem:
            InstallProfiles(state);
            break;
        case utilitiesItem:
            InstallUtilities(state);
            break;
        case manualItem:
            ReadManual(state);
            break;
        case windowsItem:
            InstallWindowsBridge(state);
            break;
        default:
            break;
        }
        if (state.mainMenuItem == exitItem)
            break;
        // The next menu opens on the item after the one just run: TIMBRALE (2) after CUSTOMISE
        // (1). EXIT has already left the loop, so the value stays within 8.
        ++state.mainMenuItem;
    }
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
}

} // namespace tmbinstall
