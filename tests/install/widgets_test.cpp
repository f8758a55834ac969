// The installer's widgets through the probe: the menu chooser's keys, the
// O/N question, the field editor, tones, the screen memory and line input.
#include "tests/install/install_run.h"

#include <gtest/gtest.h>

namespace install_test {
namespace {

// Drives one installer widget at a time by running a probe program with a widget's name, its
// arguments and a string of keys. The run comes back as steps, one screen for each key read plus
// the final one, so steps[0] is the screen before the first key and Last() the screen at the end.
// The tests read the widget's result from row 1 of that last screen, and count bells to see which
// keys were refused. Rows and columns are counted from 1.
class Widgets : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    // The temporary directory serves both as working directory and as drive C; no diskette drive
    // is given, as the widgets install nothing.
    InstallRun Probe(const std::vector<std::string>& args, const std::string& keys) {
        return RunProgram("install_probe", dir.path(), "C=" + dir.path().string(), args, keys);
    }
};

// The main menu's items as ChooseFromMenu shows them from row 3.
int MenuRow(int item, int spacing) {
    // spacing is the number of blank rows between items. Item 8 with spacing 1 is on row 3 + 7 * 2
    // = 17; item 2 with spacing 0 is on row 4.
    return 3 + (item - 1) * (spacing + 1);
}

TEST_F(Widgets, MenuKeys) {
    struct Case {
        const char* what;
        int count;
        int initial;
        std::string keys;
        int chosen;
        int bells;
    };
    // A function key within the count chooses without Return, so those cases end there. A refused
    // key leaves the highlight where it was and the menu keeps waiting, so the beeping cases need
    // a Return to finish. Ctrl+F1 carries on after F10 as item 11. "Down then Up" goes 1, 2, 3, 2.
    const std::vector<Case> cases = {
        {"Return takes the highlighted item", 8, 3, enter, 3, 0},
        {"Up on item 1 beeps", 8, 1, up + enter, 1, 1},
        {"Home on item 1 beeps", 8, 1, home + enter, 1, 1},
        {"Down on the last item beeps", 8, 8, down + enter, 8, 1},
        {"End on the last item beeps", 8, 8, end + enter, 8, 1},
        {"Down then Up", 8, 1, down + down + up + enter, 2, 0},
        {"End then Home", 8, 4, end + home + enter, 1, 0},
        {"F3 chooses at once", 8, 1, FunctionKey(3), 3, 0},
        {"F9 in a menu of 8 beeps", 8, 1, FunctionKey(9) + enter, 1, 1},
        {"F10 in a menu of 11", 11, 1, FunctionKey(10), 10, 0},
        {"Shift+F2 chooses item 2", 8, 5, ShiftFunctionKey(2), 2, 0},
        {"Ctrl+F1 is item 11: beeps in a menu of 8", 8, 1, CtrlFunctionKey(1) + enter, 1, 1},
        {"Ctrl+F1 chooses item 11 in a menu of 11", 11, 1, CtrlFunctionKey(1), 11, 0},
        {"Escape beeps", 8, 2, escape + enter, 2, 1},
        {"a letter beeps", 8, 2, "x" + enter, 2, 1},
        {"another extended key beeps", 8, 2, left + pageDown + enter, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two arguments after the count are 1 here, for a menu with spaced items and
        // descriptions; MenuWithoutDescriptionsLeavesRow25 passes 0 for both.
        InstallRun run =
            Probe({"menu", std::to_string(c.count), "1", "1", std::to_string(c.initial)}, c.keys);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Row(run.Last(), 1), "chosen " + std::to_string(c.chosen));
        EXPECT_EQ(run.Bells(), c.bells);
    }
}

TEST_F(Widgets, MenuHighlightAndDescription) {
    InstallRun run = Probe({"menu", "8", "1", "1", "1"}, down + enter);
    // Two keys give three steps: before Down, before Return, and the end.
    ASSERT_EQ(run.steps.size(), 3u);
    const Step& first = run.steps[0];
    // Item 1 highlighted, item 2 in the normal attribute, centred in 80 columns.
    EXPECT_EQ(ColumnOf(first, MenuRow(1, 1), "CUSTOMISE"), 36);
    EXPECT_EQ(AttributeAt(first, 36, MenuRow(1, 1)), 0x70);
    // CUSTOMISE has 9 letters and starts at (80 - 9) / 2 + 1 = 36, so 44 is its last column. The
    // highlight covers the text only: column 45 is normal again.
    EXPECT_EQ(AttributeAt(first, 44, MenuRow(1, 1)), 0x70);
    EXPECT_EQ(AttributeAt(first, 45, MenuRow(1, 1)), 0x07);
    EXPECT_EQ(ColumnOf(first, MenuRow(2, 1), "TIMBRALE"), 37);
    EXPECT_EQ(AttributeAt(first, 37, MenuRow(2, 1)), 0x07);
    EXPECT_EQ(ColumnOf(first, MenuRow(8, 1), "EXIT"), 39);
    const std::string description = "Allows to specify the various directory names used.";
    // The same centring on row 25: 51 characters leave 29, halved to 14, so the text starts in
    // column 15.
    EXPECT_EQ(ColumnOf(first, 25, description), static_cast<int>(80 - description.size()) / 2 + 1);
    // Down: item 1 back to normal, item 2 highlighted, its description shown.
    const Step& second = run.steps[1];
    EXPECT_EQ(AttributeAt(second, 36, MenuRow(1, 1)), 0x07);
    EXPECT_EQ(AttributeAt(second, 37, MenuRow(2, 1)), 0x70);
    // The whole row is compared: any tail of the longer description shown before would fail here.
    // 48 characters leave 16 blanks in front.
    EXPECT_EQ(Row(second, 25),
              std::string(16, ' ') + "Installs the main program and its related files.");
}

TEST_F(Widgets, MenuWithoutDescriptionsLeavesRow25) {
    InstallRun run = Probe({"menu", "3", "0", "0", "1"}, down + enter);
    EXPECT_EQ(Row(run.Last(), 1), "chosen 2");
    // The menu stays on the screen after the choice, and the probe writes its result above it on
    // row 1.
    EXPECT_EQ(Row(run.Last(), MenuRow(2, 0)), std::string(36, ' ') + "TIMBRALE");
    EXPECT_EQ(Row(run.Last(), 25), "");
}

TEST_F(Widgets, DriverWindows) {
    // Window 1, then "OTHER DRIVERS" twice to the third window, whose item 11
    // beeps; "PREVIOUS MENU" three times back out.
    const std::string toOther = end + up + enter;
    const std::string back = end + enter;
    // End goes to item 12, Up to item 11, and Return opens the next window. The third time, item
    // 11 is a filler: one beep, and the window stays. Each End and Return then closes one window,
    // so three are needed to get out.
    InstallRun run = Probe({"drivers"}, toOther + toOther + toOther + back + back + back);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Row(run.Last(), 1), "left");
    EXPECT_EQ(run.Bells(), 1);
    // Guards the fixed indexes below. Three keys open each further window, so the second is at
    // step 3 and the third at step 6.
    ASSERT_GE(run.steps.size(), 10u);
    const Step& window1 = run.steps[0];
    EXPECT_EQ(ColumnOf(window1, 8, "MELO_P8M"), 37);
    // Twelve items without spacing fill rows 8 to 19: ten drivers, then the two menu lines.
    EXPECT_EQ(ColumnOf(window1, 17, "EUROVOC"), 37);
    EXPECT_EQ(ColumnOf(window1, 18, "OTHER DRIVERS"), 34);
    EXPECT_EQ(ColumnOf(window1, 19, "PREVIOUS MENU"), 34);
    EXPECT_NE(Row(window1, 25).find("Installs a driver for the Melodix 8M card KARDION"),
              std::string::npos);
    // The second window: fillers; it opens with item 1 highlighted.
    const Step& window2 = run.steps[3];
    EXPECT_EQ(ColumnOf(window2, 8, "--------"), 37);
    EXPECT_EQ(ColumnOf(window2, 18, "OTHER DRIVERS"), 34);
    EXPECT_EQ(Row(window2, 25), std::string(34, ' ') + "END OF LIST.");
    // The third: item 11 is a filler; choosing it beeps and stays.
    const Step& window3 = run.steps[6];
    EXPECT_EQ(ColumnOf(window3, 18, "--------"), 37);
    // Back in the first window after the others, item 11 highlighted.
    const Step& backInFirst = run.steps[run.steps.size() - 3];
    EXPECT_EQ(ColumnOf(backInFirst, 8, "MELO_P8M"), 37);
    EXPECT_EQ(AttributeAt(backInFirst, 34, 18), 0x70);
}

TEST_F(Widgets, AskYesNo) {
    struct Case {
        const char* what;
        std::string keys;
        char answer;
        int bells;
    };
    // An arrow or function key arrives as a 0 and a second byte. Both must be taken as one key:
    // one beep is expected, not two, and the second byte must not pass for a letter.
    const std::vector<Case> cases = {
        {"o in lower case", "o", 'O', 0},
        {"N", "N", 'N', 0},
        {"an arrow beeps and is no answer", up + "n", 'N', 1},
        {"a function key beeps", FunctionKey(1) + "O", 'O', 1},
        {"other letters and Return beep", "xy" + enter + "o", 'O', 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRun run = Probe({"askyesno"}, c.keys);
        EXPECT_EQ(Row(run.Last(), 1), std::string("answer ") + c.answer);
        // The question's row is unchanged after the answer: the key typed is not echoed there.
        EXPECT_EQ(Row(run.Last(), 5), "  Question <O> ou <N> :");
        EXPECT_EQ(run.Bells(), c.bells);
    }
}

TEST_F(Widgets, EditField) {
    // As the cases show, mode 0 takes letters and upper-cases them, mode 1 takes digits and mode 2
    // takes both. min is the shortest value with which the field may be left.
    struct Case {
        const char* what;
        std::vector<std::string> args; // count, width, mode, min, index, text
        std::string keys;
        std::string value;
        std::string ending; // fieldIndex and formDone
        int bells;
    };
    const std::string seventy(70, 'x');
    // The cursor starts before the first character, so "c" typed into "ab" gives "cab". Return
    // adds 1 to the index, or sets formDone when the index is already the count; Escape keeps the
    // index and sets formDone. Both are refused while the value is shorter than min. In the case
    // with four beeps, Left and Home at 0, then Right and the second End, are refused; the first
    // End moves.
    const std::vector<Case> cases = {
        {"Return keeps the text", {"1", "10", "2", "0", "0", "abc"}, enter, "abc", "1 done 0", 0},
        {"Return on the last field ends the form",
         {"1", "10", "2", "0", "1", "abc"},
         enter,
         "abc",
         "1 done 1",
         0},
        {"typing inserts at the cursor",
         {"1", "10", "2", "0", "0", "ac"},
         right + "b" + enter,
         "abc",
         "1 done 0",
         0},
        {"a 71st character beeps",
         {"1", "70", "2", "0", "0", seventy},
         end + "y" + enter,
         seventy,
         "1 done 0",
         1},
        {"Backspace at the start beeps",
         {"1", "10", "2", "0", "0", "ab"},
         backspace + enter,
         "ab",
         "1 done 0",
         1},
        {"Backspace takes the character before the cursor",
         {"1", "10", "2", "0", "0", "abc"},
         end + backspace + left + backspace + enter,
         "b",
         "1 done 0",
         0},
        {"Escape keeps the value as typed",
         {"1", "10", "2", "0", "0", "abc"},
         end + "d" + escape,
         "abcd",
         "0 done 1",
         0},
        {"fieldCount 1: Up, Down, PgUp and PgDn beep",
         {"1", "10", "2", "0", "0", "abc"},
         up + down + pageUp + pageDown + enter,
         "abc",
         "1 done 0",
         4},
        {"Down to the next field of three",
         {"3", "10", "2", "0", "1", "abc"},
         down,
         "abc",
         "2 done 0",
         0},
        {"PgDn to the last field",
         {"3", "10", "2", "0", "1", "abc"},
         pageDown,
         "abc",
         "3 done 0",
         0},
        {"PgUp to the first field",
         {"3", "10", "2", "0", "3", "abc"},
         pageUp,
         "abc",
         "1 done 0",
         0},
        {"Up on field 1 beeps",
         {"3", "10", "2", "0", "1", "abc"},
         up + enter,
         "abc",
         "2 done 0",
         1},
        {"too short to leave",
         {"1", "10", "2", "3", "0", "ab"},
         enter + escape + "c" + enter,
         "cab",
         "1 done 0",
         2},
        {"Ctrl+Y empties, and beeps on an empty field",
         {"1", "10", "2", "0", "0", "abc"},
         ctrlY + ctrlY + "z" + enter,
         "z",
         "1 done 0",
         1},
        {"Del under the cursor; on an empty field beeps",
         {"1", "10", "2", "0", "0", "ab"},
         del + del + del + "q" + enter,
         "q",
         "1 done 0",
         1},
        {"Del past the end removes nothing",
         {"1", "10", "2", "0", "0", "ab"},
         end + del + enter,
         "ab",
         "1 done 0",
         0},
        {"Left at 0, Right and End at the end beep",
         {"1", "10", "2", "0", "0", "ab"},
         left + home + end + right + end + enter,
         "ab",
         "1 done 0",
         4},
        {"letters only, upper-cased",
         {"1", "10", "0", "0", "0", ""},
         "a1b-" + enter,
         "AB",
         "1 done 0",
         2},
        {"digits only", {"1", "10", "1", "0", "0", ""}, "4a2" + enter, "42", "1 done 0", 1},
        {"control characters and other extended keys are ignored",
         {"1", "10", "2", "0", "0", "a"},
         "\x01\x02" + FunctionKey(1) + Extended(0x52) + enter,
         "a",
         "1 done 0",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"editfield"};
        // The probe takes the widget's name first, then the six values in the order given in Case.
        args.insert(args.end(), c.args.begin(), c.args.end());
        InstallRun run = Probe(args, c.keys);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Row(run.Last(), 1), "value <" + c.value + ">");
        EXPECT_EQ(Row(run.Last(), 2), "index " + c.ending);
        EXPECT_EQ(run.Bells(), c.bells);
    }
}

TEST_F(Widgets, EditFieldScreen) {
    InstallRun run = Probe({"editfield", "1", "6", "2", "0", "0", "ab"}, "c" + backspace + enter);
    // Three keys, four steps: the field as opened, after "c", after Backspace, and once left.
    ASSERT_EQ(run.steps.size(), 4u);
    // While editing: the value, the fill character to the width, blinking.
    EXPECT_EQ(Row(run.steps[0], 5), "  ab....");
    // The field covers columns 3 to 8, its width of 6, and column 9 lies outside. 0x87 is the
    // normal 0x07 with the top bit set, which makes the text blink.
    EXPECT_EQ(AttributeAt(run.steps[0], 3, 5), 0x87);
    EXPECT_EQ(AttributeAt(run.steps[0], 8, 5), 0x87);
    EXPECT_EQ(AttributeAt(run.steps[0], 9, 5), 0x07);
    // The new letter takes the place of one fill character, so the field keeps its width of 6.
    EXPECT_EQ(Row(run.steps[1], 5), "  cab...");
    // Left: the value and blanks to column col + width, normal attribute.
    EXPECT_EQ(Row(run.Last(), 5), "  ab");
    EXPECT_EQ(AttributeAt(run.Last(), 3, 5), 0x07);
}

TEST_F(Widgets, ToneIsLoggedWithItsLengths) {
    InstallRun run = Probe({"tone", "440", "100", "50", "2"}, "");
    EXPECT_EQ(Row(run.Last(), 1), "played");
    // The pair of sound and silence appears twice, for the last argument 2. The text is looked for
    // in one piece, so no other entry may come between the tones or before the screen.
    EXPECT_NE(run.log.find("sound 440\ndelay 100\nnosound\ndelay 50\n"
                           "sound 440\ndelay 100\nnosound\ndelay 50\nscreen\n"),
              std::string::npos);
}

// Without an argument the answer is that of mode 3, colour text. Mode 7 is monochrome text, and 19
// (hexadecimal 13) is a graphics mode, each with its memory at another address.
TEST_F(Widgets, VideoSegment) {
    EXPECT_EQ(Row(Probe({"segment"}, "").Last(), 1), "segment B800");
    EXPECT_EQ(Row(Probe({"segment", "3"}, "").Last(), 1), "segment B800");
    EXPECT_EQ(Row(Probe({"segment", "7"}, "").Last(), 1), "segment B000");
    EXPECT_EQ(Row(Probe({"segment", "19"}, "").Last(), 1), "segment A000");
}

TEST_F(Widgets, SaveAndRestoreTheWholeScreen) {
    InstallRun run = Probe({"screen"}, "x");
    ASSERT_EQ(run.steps.size(), 2u);
    // The screen while the probe waits for its key shows the changed contents; the saved ones
    // return only after it.
    EXPECT_EQ(Row(run.steps[0], 12), "changed");
    EXPECT_EQ(Row(run.steps[0], 1), "");
    EXPECT_EQ(Row(run.Last(), 1), "first row");
    EXPECT_EQ(Row(run.Last(), 12), "");
    EXPECT_EQ(Row(run.Last(), 25), std::string(69, ' ') + "last cells");
    // "last cells" ends in column 79, still in its own attribute, and column 80 is the very last
    // cell of the screen. Checking both shows that attributes come back as well as characters, up
    // to the end.
    EXPECT_EQ(AttributeAt(run.Last(), 79, 25), 0x1E);
    EXPECT_EQ(AttributeAt(run.Last(), 80, 25), 0x07);
}

TEST_F(Widgets, LineInput) {
    // Echoed keys, Backspace, an extended key ignored, F12 never seen; Return
    // moves to the next line of the window, scrolling it at its bottom.
    InstallRun run = Probe({"readline"}, "abc" + backspace + "d" + up + f12 + "\x01" + "e" + enter);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Row(run.Last(), 1), "line <abde>");
    // Step by step: abc, ab after Backspace, abd, then Up, F12 and the control character change
    // nothing, and e gives abde.
    EXPECT_EQ(Row(run.Last(), 6), std::string(10, ' ') + "> abde");
    // Starts in column 11, under the prompt: Return goes to the left edge of the window, not of
    // the screen.
    EXPECT_EQ(Row(run.Last(), 7), std::string(10, ' ') + "after");
    const std::vector<std::string> keys = run.Keys();
    // Ten keys are sent and nine are read. Up and the control character count although they leave
    // no trace in the line; F12 is the one taken out before the program sees it.
    EXPECT_EQ(keys.size(), 9u);
}

} // namespace
} // namespace install_test
