// The chained windows of synthesizer drivers, shown in the menu box.
#include "install/actions.h"
#include "install/menus.h"

#include "platform/console.h"

namespace tmbinstall {

namespace {

// Runs one window of the driver table as a loop and opens the next window by calling itself, so
// that going back is a plain return to the window before. Choices are counted from 1 within the
// window and told apart by position: with base 12, choice 3 is DriverTable[14].
constexpr std::uint8_t otherDriversItem = 11;
constexpr std::uint8_t previousMenuItem = 12;
constexpr std::uint8_t driverItems = 10;

} // namespace

void ShowDriverWindow(InstallerState& state, std::uint8_t base, std::uint8_t depth) {
    ClearMenuBox();
    std::uint8_t sel = 1;
    for (;;) {
        sel = ChooseFromMenu(state, 8, 1, platform::screenColumns, 0, driverWindowSize, sel, true,
                             DriverTable, base);
        if (sel <= driverItems) {
            InstallDriver(state, std::string(DriverTable[base + sel - 1].name));
        } else if (sel == otherDriversItem) {
            // The deepest window only beeps. Elsewhere sel is still 11 when the inner call
            // returns, and is handed to ChooseFromMenu again.
            if (depth == driverWindowDepth)
                platform::Beep();
            else
                ShowDriverWindow(state, base + driverWindowSize, depth + 1);
        } else if (sel == previousMenuItem) {
            break;
        }
    }
    ClearMenuBox();
}

} // namespace tmbinstall
