// The fixed areas of the installer's screen: the title, the menu box and the
// work area.
#include "install/installer_state.h"
#include "install/menus.h"

#include "common/maker_notice.h"
#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

constexpr std::uint8_t singleLine = 1;

// The menu box: its frame, and the inside that ClearMenuBox clears.
constexpr int menuTop = 6, menuLeft = 30, menuBottom = 22, menuRight = 51;
// The work area: its frame, the part cleared, and the text window.
constexpr int workTop = 6, workLeft = 2, workBottom = 22, workRight = 79;
constexpr int workTextLeft = 5, workTextRight = 76, workTextTop = 8, workTextBottom = 20;

void ClearRectangle(int left, int top, int right, int bottom) {
    platform::SetWindow(left, top, right, bottom);
    platform::ClearScreen();
}

void WholeScreen() {
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
}

} // namespace

void ShowTitle(const SpeechState& speech) {
    platform::ClearScreen();
    platform::GotoXY(10, 2);
    SayWrite(speech, std::string("Installation of TIMBRALE version") + " 2.10");
    platform::GotoXY(15, 3);
    SayWrite(speech, std::string(makerNotice));
}

void OpenWorkArea(const InstallerState& state) {
    DrawFrame(workTop, workLeft, workBottom, workRight, singleLine, state.normalAttribute);
    ClearRectangle(workTextLeft, workTop + 1, workTextRight, workBottom - 1);
    platform::SetWindow(workTextLeft, workTextTop, workTextRight, workTextBottom);
}

void CloseWorkArea() {
    ClearRectangle(1, workTop, platform::screenColumns, workBottom);
    WholeScreen();
}

void ClearMenuBox() {
    ClearRectangle(menuLeft + 1, menuTop + 1, menuRight - 1, menuBottom - 1);
    WholeScreen();
}

void DrawMenuBox(const InstallerState& state) {
    DrawFrame(menuTop, menuLeft, menuBottom, menuRight, singleLine, state.normalAttribute);
}

void BackToMenu(const InstallerState& state) {
    CloseWorkArea();
    DrawMenuBox(state);
    ClearMenuBox();
}

} // namespace tmbinstall
