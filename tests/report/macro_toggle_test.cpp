// The macro and toggle sections of a report, line by line.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"
#include "tests/profile/profile_fixture.h"
#include "tests/report/report_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbraprt;

using profile_test::MakeProfile;
using report_test::Lines;

// A key name right-aligned in 15 columns.
std::string K(const std::string& name) {
    // The name may have at most 15 characters. The subtraction is unsigned, so a longer name would
    // wrap to a huge count and make the string constructor throw. "f1" gets 13 spaces.
    return std::string(15 - name.size(), ' ') + name;
}

// Fills a macro's slots in order from the first; slots not given keep their zeros. Macros and
// slots are both counted from 1, and a keystroke is two neighbouring bytes, the scan code and then
// the character.
void PutKeys(ProfileRecord& record, int macro,
             std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> keys) {
    int k = 1;
    for (auto [scan, character] : keys) {
        record.bytes[profile::MacroKeystrokeOffset(macro, k)] = scan;
        record.bytes[profile::MacroKeystrokeOffset(macro, k) + 1] = character;
        ++k;
    }
}

// Macro numbers follow the rows of the keyboard: q is 1, w is 2, y is 6, u is 7 and / is 30. The
// key counts are picked around the line width of five: none, exactly one line, one line and a
// part, exactly three lines, and three lines and one key.
TEST(MacroSectionTest, ListsEachMacroFiveKeysToALine) {
    ProfileRecord record = MakeProfile();
    // "w": five keys, f1-f5.
    PutKeys(record, 2, {{0x3B, 0}, {0x3C, 0}, {0x3D, 0}, {0x3E, 0}, {0x3F, 0}});
    // "e": seven keys, f1-f7.
    PutKeys(record, 3,
            {{0x3B, 0}, {0x3C, 0}, {0x3D, 0}, {0x3E, 0}, {0x3F, 0}, {0x40, 0}, {0x41, 0}});
    // "r": fifteen keys.
    PutKeys(record, 4,
            {{0x48, 0},
             {0x4B, 0},
             {0x50, 0},
             {0x4D, 0},
             {0x47, 0},
             {0x4F, 0},
             {0x49, 0},
             {0x51, 0},
             {0x53, 0},
             {0x52, 0},
             {0x01, 0x1B},
             {0x0F, 0x09},
             {0x0E, 0x08},
             {0x1C, 0x0D},
             {0xA2, 0}});
    // "t": sixteen keys.
    PutKeys(record, 5,
            {{0x3B, 0},
             {0x3C, 0},
             {0x3D, 0},
             {0x3E, 0},
             {0x3F, 0},
             {0x40, 0},
             {0x41, 0},
             {0x42, 0},
             {0x43, 0},
             {0x44, 0},
             {0x85, 0},
             {0x86, 0},
             {0x54, 0},
             {0x55, 0},
             {0x56, 0},
             {0x57, 0}});
    // "y": f1, then the typed letters a and b (codes no table entry holds).
    PutKeys(record, 6, {{0x3B, 0}, {0x1E, 0x61}, {0x30, 0x62}});
    // "u": grey up arrow, then a zero keystroke hiding the slots after it.
    PutKeys(record, 7, {{0x48, 0xE0}, {0, 0}, {0x3B, 0}, {0x3C, 0}});
    // "/": grey Enter on the keypad and grey down arrow.
    PutKeys(record, 30, {{0xE0, 0x0D}, {0x50, 0xE0}});

    // A macro gives its header, its key lines, a rule and a blank line. An empty macro such as q
    // has no key line at all, and exact multiples of five, as in w and r, leave no empty line
    // behind. For u only the first key shows, because the zero keystroke ends the list although
    // two more are stored. Grey keys print under the same names as the plain ones: 0x48 with 0xE0
    // is "uar", just like 0x48 with 0.
    std::vector<std::string> expected = {
        "(q) :",
        "----- ----- -----",
        "",
        "(w) :",
        "             f1             f2             f3             f4             f5",
        "----- ----- -----",
        "",
        "(e) :",
        K("f1") + K("f2") + K("f3") + K("f4") + K("f5"),
        "             f6             f7",
        "----- ----- -----",
        "",
        "(r) :",
        K("uar") + K("lar") + K("dar") + K("rar") + K("home"),
        K("end") + K("pgup") + K("pgdn") + K("del") + K("ins"),
        K("esc") + K("tab") + K("bksp") + K("cr") + K("alt-ins"),
        "----- ----- -----",
        "",
        "(t) :",
        K("f1") + K("f2") + K("f3") + K("f4") + K("f5"),
        K("f6") + K("f7") + K("f8") + K("f9") + K("f10"),
        K("f11") + K("f12") + K("shift-f1") + K("shift-f2") + K("shift-f3"),
        "       shift-f4",
        "----- ----- -----",
        "",
        "(y) :",
        "             f1              a              b",
        "----- ----- -----",
        "",
        "(u) :",
        "            uar",
        "----- ----- -----",
        "",
    };
    // These 22 names are macros 8 to 29, which hold no keys. The order of the characters must
    // match the macro numbers.
    for (char name : std::string("iopasdfghjkl;zxcvbnm,.")) {
        expected.push_back(std::string("(") + name + ") :");
        expected.push_back("----- ----- -----");
        expected.push_back("");
    }
    // Grey Enter, stored as 0xE0 with 0x0D, reads "cr" like the main key, 0x1C with 0x0D.
    expected.insert(expected.end(),
                    {"(/) :", "             cr            dar", "----- ----- -----", ""});
    EXPECT_EQ(Lines(WriteMacroSection, record), expected);
}

TEST(ToggleSectionTest, ListsTheTogglesInLabelOrder) {
    // A byte of 0 reads "off", 1 reads "on", and other values are printed as unknown with their
    // number, as the 2 for Word shows. Bytes 968 and 969 differ so that swapping those two lines
    // would be noticed.
    const ProfileRecord record = MakeProfile({
        {962, 1},  // Character
        {963, 2},  // Word: no such state
        {968, 0},  // Shift Alt Control ...
        {969, 1},  // ... and Toggle keys, the byte after it
        {989, 1},  // Colour bar 3
        {1231, 1}, // Selection table 3
        {1056, 1}, // Portion of line 5
        {1214, 1}, // Surveillance area 2
        {976, 1},  // Soft cursor
        {1177, 1}, // System cursor
        {971, 1},  // Software beeps
        {1180, 1}, // Outer processing
    });
    // The lines follow the labels, not the offsets: Toggle keys (969) comes before Shift Alt
    // Control (968), and Display noise (975) before Cursor tracking (970). The section closes with
    // three blank lines.
    const std::vector<std::string> expected = {
        "(Character) : <on>",
        "(Word) : <Unknown value 2>",
        "(Line) : <off>",
        "(Sentence) : <off>",
        "(Screen) : <off>",
        "(Editing keys) : <off>",
        "(Toggle keys) : <on>",
        "(Shift Alt Control) : <off>",
        "(Display noise) : <off>",
        "(Cursor tracking) : <off>",
        "(Colour bar 1) : <off>",
        "(Colour bar 2) : <off>",
        "(Colour bar 3) : <on>",
        "(Colour bar 4) : <off>",
        "(Colour bar 5) : <off>",
        "(Selection table 1) : <off>",
        "(Selection table 2) : <off>",
        "(Selection table 3) : <on>",
        "(Selection table 4) : <off>",
        "(Selection table 5) : <off>",
        "(Portion of line 1) : <off>",
        "(Portion of line 2) : <off>",
        "(Portion of line 3) : <off>",
        "(Portion of line 4) : <off>",
        "(Portion of line 5) : <on>",
        "(Surveillance area 1) : <off>",
        "(Surveillance area 2) : <on>",
        "(Soft cursor) : <on>",
        "(System cursor attributess) : <on>",
        "(Dictionnary) : <off>",
        "(Visual tracking) : <off>",
        "(Service messages) : <off>",
        "(Software beeps) : <on>",
        "(Outer processing) : <on>",
        "",
        "",
        "",
    };
    EXPECT_EQ(Lines(WriteToggleSection, record), expected);
}

TEST(ToggleSectionTest, AllTogglesOff) {
    const std::vector<std::string> lines = Lines(WriteToggleSection, MakeProfile());
    // That is 34 toggles and three closing blank lines. The check stops the test on a mismatch, so
    // the loop below never indexes past the end.
    ASSERT_EQ(lines.size(), 37u);
    // Only the ending is compared here, as the labels are covered by the test above.
    for (std::size_t i = 0; i < 34; ++i)
        EXPECT_TRUE(lines[i].ends_with(") : <off>")) << lines[i];
}

} // namespace
