// The vertical menu chooser that every choice of the installer goes through.
#include "install/installer_state.h"
#include "install/menus.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speech_protocol.h"

namespace tmbinstall {

namespace {

// Where the items of one menu sit.
struct MenuPlace {
    int top, left, width, step;
    MenuTableView table;
    // Number of table entries before this menu's first item, which lets several windows share one
    // table.
    std::uint8_t base;
};

const MenuItem& ItemOf(const MenuPlace& menu, int k) {
    // Items count from 1 and the table from 0: with base 12, item 1 is table[12].
    return menu.table[menu.base + k - 1];
}

int RowOf(const MenuPlace& menu, int k) {
    // With top 5 and step 2, item 3 sits on row 9.
    return menu.top + (k - 1) * menu.step;
}

// The name centred in the menu's width.
int ColumnOf(const MenuPlace& menu, int k) {
    // With left 10, width 20 and a name of 8 characters, the column is 9 + 1 + 6 = 16. When the
    // spare space is odd, the extra blank falls on the right.
    const int leftEdge = menu.left - 1;
    const int length = static_cast<int>(ItemOf(menu, k).name.size());
    return leftEdge + 1 + (menu.width - length) / 2;
}

void WriteItemIn(const MenuPlace& menu, int k, std::uint8_t attribute) {
    const std::uint8_t previous = platform::TextAttribute();
    platform::SetTextAttribute(attribute);
    platform::GotoXY(ColumnOf(menu, k), RowOf(menu, k));
    platform::Write(ItemOf(menu, k).name);
    platform::SetTextAttribute(previous);
}

// The description centred on row 25 and spoken; the cursor stays where it was.
void ShowDescription(const InstallerState& state, const MenuItem& item) {
    const int column = platform::WhereX();
    const int row = platform::WhereY();
    platform::GotoXY(1, platform::screenRows);
    platform::ClearToEndOfLine();
    const int length = static_cast<int>(item.description.size());
    const std::uint8_t previous = platform::TextAttribute();
    platform::SetTextAttribute(state.normalAttribute);
    // On 80 columns a description of 30 characters starts at column 26.
    platform::GotoXY((platform::screenColumns - length) / 2 + 1, platform::screenRows);
    platform::Write(item.description);
    platform::SetTextAttribute(previous);
    Speak(state.speech, std::string(item.description));
    platform::GotoXY(column, row);
}

// The item that a function key chooses: F1-F10 give 1 to 10, Shift+F1 to
// Ctrl+F10 give 1 to 20; 0 for any other key.
int FunctionKeyItem(std::uint8_t code) {
    if (code >= platform::scan::f1 && code <= platform::scan::f10)
        return code - (platform::scan::f1 - 1);
    // The shifted and Ctrl codes form one run, so Shift+F1 gives 1 and Ctrl+F1 gives 11.
    if (code >= platform::scan::shiftF1 && code <= platform::scan::ctrlF10)
        return code - (platform::scan::shiftF1 - 1);
    return 0;
}

} // namespace

// Returns the item's number within this menu, from 1, without base added. There is no way to
// cancel: only Return or a function key within count ends the loop. The initial item must lie
// between 1 and count, since it is used as an index unchecked.
std::uint8_t ChooseFromMenu(const InstallerState& state, std::uint8_t top, std::uint8_t left,
                            std::uint8_t width, std::uint8_t spacing, std::uint8_t count,
                            std::uint8_t initial, bool showDescriptions, MenuTableView table,
                            std::uint8_t base) {
    const MenuPlace menu{top, left, width, spacing + 1, table, base};
    // The items are first drawn in the attribute current at the call, while items left later are
    // redrawn in state.normalAttribute.
    for (int k = 1; k <= count; ++k)
        WriteItemIn(menu, k, platform::TextAttribute());

    int sel = initial;
    bool done = false;
    // Un-highlighting rewrites the name of item sel in the normal attribute.
    auto moveTo = [&](int item) {
        // The old item must be redrawn before sel changes, or its highlight would stay on the
        // screen.
        WriteItemIn(menu, sel, state.normalAttribute);
        sel = item;
    };
    while (!done) {
        // Runs again after every key that does not end the menu, so a refused key also makes the
        // current item be spoken again.
        WriteItemIn(menu, sel, highlightAttribute);
        Speak(state.speech, std::string(ItemOf(menu, sel).name));
        if (showDescriptions)
            ShowDescription(state, ItemOf(menu, sel));

        const std::uint8_t key = platform::ReadKey();
        // Cuts off the speech still running as soon as a key arrives, so the next item is heard at
        // once.
        SpeechCommand(state.speech, speechDriver::speechControl, speechDriver::cutOff);
        if (key != platform::ascii::extended) {
            if (key == platform::ascii::carriageReturn)
                done = true;
            else
                platform::Beep();
            continue;
        }
        // The second half of an extended key has to be read even if it is then refused, or it
        // would be taken for the next key.
        const std::uint8_t code = platform::ReadKey();
        if (code == platform::scan::up || code == platform::scan::home) {
            // The selection does not wrap: Up and Home beep on the first item, as Down and End do
            // on the last.
            if (sel == 1)
                platform::Beep();
            else
                moveTo(code == platform::scan::up ? sel - 1 : 1);
        } else if (code == platform::scan::down || code == platform::scan::end) {
            if (sel == count)
                platform::Beep();
            else
                moveTo(code == platform::scan::down ? sel + 1 : count);
        } else if (const int n = FunctionKeyItem(code); n != 0) {
            if (n > count) {
                platform::Beep();
            } else {
                // The loop ends before the new item is drawn, so an item chosen by function key is
                // neither highlighted nor spoken here, whereas Return leaves its item highlighted.
                moveTo(n);
                done = true;
            }
        } else {
            platform::Beep();
        }
    }
    return static_cast<std::uint8_t>(sel);
}

} // namespace tmbinstall
