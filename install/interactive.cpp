// The main menu: one action after another until EXIT.
#include "install/actions.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "install/menus.h"

#include "common/speech.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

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

void RunInteractive() {
    installMode = interactiveMode;
    ShowTitle(speechOn);
    DrawMenuBox();
    mainMenuItem = customiseItem;
    for (;;) {
        mainMenuItem = ChooseFromMenu(7, 1, platform::screenColumns, 1, exitItem,
                                      static_cast<std::uint8_t>(mainMenuItem), true, MenuTable, 0);
        switch (mainMenuItem) {
        case customiseItem:
            Customise(mainDir, batchDir, utilDir);
            break;
        case mainProgramItem:
            InstallMainProgram();
            break;
        case driversItem:
            ShowDriverWindow(0, 1);
            break;
        case profilesItem:
            InstallProfiles();
            break;
        case utilitiesItem:
            InstallUtilities();
            break;
        case manualItem:
            ReadManual();
            break;
        case windowsItem:
            InstallWindowsBridge();
            break;
        default:
            break;
        }
        if (mainMenuItem == exitItem)
            break;
        ++mainMenuItem;
    }
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
}

} // namespace tmbinstall
