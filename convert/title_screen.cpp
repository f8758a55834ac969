// The title screen of tmbcnv20.
#include "convert/title_screen.h"

#include "common/screen_helpers.h"
#include "platform/console.h"
#include "profile/maker_notice.h"

namespace tmbcnv20 {

namespace {

// The text window under the title: columns 8-72, rows 10-23.
constexpr int windowLeft = 8, windowTop = 10, windowRight = 72, windowBottom = 23;
// Double-line frame style.
constexpr std::uint8_t doubleFrame = 2;

void WriteAt(int column, int row, std::string_view text) {
    platform::GotoXY(column, row);
    platform::Write(text);
}

} // namespace

void ShowTitleScreen() {
    platform::ClearScreen();
    DrawFrame(2, 2, 8, 50, doubleFrame, platform::TextAttribute());
    WriteAt(6, 3, "Utilitaire <TMBCNV20> pour TIMBRALE.");
    WriteAt(9, 4, makerNotice);
    WriteAt(6, 6, "Conversion des fichiers profils, depuis la");
    WriteAt(9, 7, "version 1.50 vers la version 2.00.");
    platform::SetWindow(windowLeft, windowTop, windowRight, windowBottom);
    platform::ClearScreen();
}

void GiveScreenBack() {
    // Row 1 of the window is screen row 10: two rows below the cursor's row.
    const int row = platform::WhereY() + windowTop + 1;
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::GotoXY(1, row);
}

} // namespace tmbcnv20
