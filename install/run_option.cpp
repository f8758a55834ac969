// The run option: its window opens over the menu box, one option a row,
// inside a frame that ends on row 22, with the screen saved around it.
#include "install/run_option.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "install/option_tables.h"
#include "install/run_option_rules.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

// The window's frame: columns 31 to 50, from row 19 - count to row 22.
constexpr int frameLeft = 31, frameRight = 50, frameBottom = 22;

// OptionTableId::none would fall to the first table, but it does not get this far: ChooseRunOption
// takes the fixed number for it.
MenuTableView OptionTable(OptionTableId table) {
    return table == OptionTableId::cardAddresses ? MenuTableView(OptionTable2)
                                                 : MenuTableView(OptionTable1);
}

int ChooseFromOptionWindow(const InstallerState& state, const RunOptionRule& rule) {
    // Written before the cursor and the screen are saved, so the prompt is still there, with the
    // cursor below it, once the window has closed.
    SayWriteLn(state.speech, "Choose the option for running ?");
    const platform::TextWindow window = platform::CurrentWindow();
    const int column = platform::WhereX();
    const int row = platform::WhereY();
    ScreenSave screen;
    SaveScreen(screen, VideoSegment(), 1, 1, platform::screenRows, platform::screenColumns);

    // The frame grows upwards with the number of items while its bottom stays put. For 4 items the
    // top is row 15 and the first item row 17; for 10 they are 9 and 11. The last item is on row
    // 20 either way.
    const int frameTop = 19 - rule.count;
    // The window is narrowed only to clear the frame's area, then widened again because the frame
    // and the menu are placed in whole-screen coordinates. Clearing after DrawFrame would erase
    // the frame.
    platform::SetWindow(frameLeft, frameTop, frameRight, frameBottom);
    platform::ClearScreen();
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    DrawFrame(frameTop, frameLeft, frameBottom, frameRight, 1, state.normalAttribute);
    const int chosen = ChooseFromMenu(
        state, static_cast<std::uint8_t>(21 - rule.count), 1, platform::screenColumns, 0,
        static_cast<std::uint8_t>(rule.count), static_cast<std::uint8_t>(rule.firstItem), true,
        OptionTable(rule.table), static_cast<std::uint8_t>(rule.base));

    // The window comes back before GotoXY, since the saved column and row count from that window's
    // corner.
    platform::SetWindow(window.left, window.top, window.right, window.bottom);
    RestoreScreen(screen, VideoSegment(), 1, 1, platform::screenRows, platform::screenColumns);
    platform::GotoXY(column, row);
    return chosen;
}

} // namespace

// The name is used twice: it picks the rule, and it goes into the encoding because APOLLO2 has
// letters of its own.
char ChooseRunOption(const InstallerState& state, const std::string& name) {
    const RunOptionRule rule = FindRunOptionRule(name);
    const int number =
        rule.table == OptionTableId::none ? rule.fixedNumber : ChooseFromOptionWindow(state, rule);
    return EncodeRunOption(name, number);
}

} // namespace tmbinstall
