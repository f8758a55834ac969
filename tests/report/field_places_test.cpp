// Where each report line takes its value from: one byte of a zero profile is
// set at a file offset written out by hand from the record layout, and
// exactly one line of the section must change, to the text given.
#include "report/report_sections.h"
#include "tests/profile/profile_fixture.h"
#include "tests/report/report_lines.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace tmbraprt;

using profile_test::MakeProfile;
using profile_test::Poke;
using report_test::Lines;
using report_test::SectionWriter;

// No line index reaches this value, so with it each line is compared with the zero report.
constexpr std::size_t noLine = std::numeric_limits<std::size_t>::max();
// Built by count, because the literal "\0" would convert to an empty string and the zero byte
// between the brackets would be lost.
const std::string nul(1, '\0');

// Each case needs at least one poke, since the failure messages name the offset of the first. The
// offsets are plain numbers, not calls to the offset functions, so a mistake in those functions
// cannot hide itself here.
struct FieldCase {
    std::vector<Poke> pokes;
    // Counted from 0 in the lines of the section.
    std::size_t line; // the one line that changes, or noLine: none does
    std::string expected;
};

// Renders the section once from a zero profile, then once per case from a fresh one, so that pokes
// never add up across cases. Comparing each line also catches a byte that shows up in a second
// place.
void ExpectOneLineChanged(SectionWriter writer, const std::vector<FieldCase>& cases) {
    const std::vector<std::string> zero = Lines(writer, MakeProfile());
    for (const FieldCase& c : cases) {
        ProfileRecord record = MakeProfile();
        for (auto [offset, value] : c.pokes)
            record.bytes.at(offset) = value;
        const std::vector<std::string> lines = Lines(writer, record);
        // The sizes must agree before zero[i] is read. A mismatch leaves this function at once, so
        // the cases after it are not run.
        ASSERT_EQ(lines.size(), zero.size()) << "offset " << c.pokes.front().first;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], i == c.line ? c.expected : zero[i])
                << "offset " << c.pokes.front().first << ", line " << i;
    }
}

// Colour bar b's block starts at line 2 + 14 (b - 1); field f of bar b lies
// at 992 + 5 (f - 1) + (b - 1), delimiter d at 1022 + 6 (b - 1) + (d - 1).
TEST(FieldPlacesTest, ColourBars) {
    ExpectOneLineChanged(
        WriteColourBars,
        {
            {{{994, 0x1E}}, 33, "<Yellow>  <Blue>  <Bright>  <Unblinking>  "},
            {{{1000, 1}}, 50, "<Screen>  <Upward>  <Off the cursor>  <Bar only>  "},
            {{{1006, 2}}, 64, "<Screen>  <Downward>  <Attributes isolate>  <Bar only>  "},
            {{{1008, 3}}, 22, "<Screen>  <Downward>  <Off the cursor>  <Bar between borders>  "},
            {{{1009, 1}}, 36, "<Screen>  <Downward>  <Off the cursor>  <Whole line>  "},
            {{{1012, 4}}, 8, "<Window 4>  <Downward>  <Off the cursor>  <Bar only>  "},
            {{{1013, 5}}, 22, "<Window 5>  <Downward>  <Off the cursor>  <Bar only>  "},
            {{{1017, 1}}, 9, "<Right hand side>  "},
            {{{1021, 2}}, 65, "<Left hand side>  "},
            {{{1022, '['}},
             12,
             "<[>  <" + nul + ">  <" + nul + ">  <" + nul + ">  <" + nul + ">  <" + nul + ">  "},
            {{{1042, 'x'}},
             54,
             "<" + nul + ">  <" + nul + ">  <x>  <" + nul + ">  <" + nul + ">  <" + nul + ">  "},
            {{{1051, ']'}},
             68,
             "<" + nul + ">  <" + nul + ">  <" + nul + ">  <" + nul + ">  <" + nul + ">  <]>  "},
        });
}

// Selection table t's block starts at line 2 + 19 (t - 1); field f of table
// t lies at 1234 + 5 (f - 1) + (t - 1).
TEST(FieldPlacesTest, SelectionTables) {
    // 0x70 has 0 in its low half, the foreground, and 7 in its high half, the background.
    const std::string reverse = "<Black>  <White>  <Normal>  <Unblinking>  ";
    ExpectOneLineChanged(
        WriteSelectionTables,
        {
            {{{1235, 0x70}}, 24, reverse},
            {{{1241, 0x70}}, 47, reverse},
            {{{1247, 0x70}}, 70, reverse},
            {{{1253, '['}}, 82, "<[>  <Attriute and code>"},
            {{{1254, 'X'}}, 10, "<X>  <Attriute and code>"},
            {{{1260, ']'}}, 33, "<]>  <Attriute and code>"},
            {{{1266, 3}}, 44, "<" + nul + ">  <None>"},
            {{{1272, 1}}, 67, "<" + nul + ">  <Attributes only>"},
            {{{1278, 2}}, 90, "<" + nul + ">  <Code only>"},
            {{{1279, 9}},
             17,
             "<Dynamic window>  <Downward>  <Off the cursor>  <Including markers>  "},
            {{{1281, 6}}, 55, "<Window 6>  <Downward>  <Off the cursor>  <Including markers>  "},
            {{{1285, 1}}, 36, "<Screen>  <Upward>  <Off the cursor>  <Including markers>  "},
            {{{1291, 1}}, 55, "<Screen>  <Downward>  <With the cursor>  <Including markers>  "},
            {{{1297, 1}}, 74, "<Screen>  <Downward>  <Off the cursor>  <Excluding markers>  "},
        });
}

// Portion p's block starts at line 2 + 25 (p - 1); field f of portion p lies
// at 1057 + 5 (f - 1) + (p - 1). Fields 18 and 21 show nowhere.
TEST(FieldPlacesTest, PortionsOfLine) {
    const std::string yellowOnBlue = "<Yellow>  <Blue>  <Bright>  <Unblinking>  ";
    ExpectOneLineChanged(
        WritePortionsOfLine,
        {
            {{{1057, 0x1E}}, 5, yellowOnBlue},
            {{{1063, 0x1E}}, 34, yellowOnBlue},
            {{{1069, '('}}, 56, "<(>  <Attriute and code>"},
            {{{1075, ')'}}, 85, "<)>  <Attriute and code>"},
            {{{1081, 3}}, 106, "<" + nul + ">  <None>"},
            {{{1082, 2}}, 10, "<" + nul + ">  <Code only>"},
            {{{1088, 8}}, 38, "<Window 8>  <Downward>  <Off the cursor>  <Including markers>  "},
            {{{1090, 7}}, 88, "<Window 7>  <Downward>  <Off the cursor>  <Including markers>  "},
            {{{1094, 1}}, 63, "<Screen>  <Upward>  <Off the cursor>  <Including markers>  "},
            {{{1100, 2}}, 88, "<Screen>  <Downward>  <Attributes isolate>  <Including markers>  "},
            {{{1106, 1}}, 113, "<Screen>  <Downward>  <Off the cursor>  <Excluding markers>  "},
            {{{1107, 1}},
             14,
             "<Message box to read>  <Absolute co-ordinates of first and last lines>  "},
            {{{1113, 7}}, 46, "<7>  <0>  <0>  <0>"},
            {{{1119, 8}}, 71, "<0>  <8>  <0>  <0>"},
            {{{1125, 9}}, 96, "<0>  <0>  <9>  <0>"},
            {{{1131, 10}}, 121, "<0>  <0>  <0>  <10>"},
            {{{1132, 0x1E}}, 22, yellowOnBlue},
            {{{1138, 0x01}}, 47, "<Unknown>  <Black>  <Normal>  <Unblinking>  "},
            {{{1142, 0xFF}}, noLine, ""},
            {{{1149, 0x1E}}, 68, yellowOnBlue},
            {{{1155, 0x08}}, 93, "<Black>  <Black>  <Normal>  <Unknown>  "},
            {{{1157, 0xFF}}, noLine, ""},
            {{{1163, 1}},
             39,
             "<No message box>  <Relative co-ordinates of first and last lines>  "},
            {{{1171, 1}}, 115, "<Beginning character>  "},
            {{{1172, '*'}}, 23, "<*>"},
        });
}

// Area a's block starts at line 2 + 10 (a - 1); field f of area a lies at
// 1215 + 2 (f - 1) + (a - 1).
TEST(FieldPlacesTest, SurveillanceAreas) {
    ExpectOneLineChanged(WriteSurveillanceAreas,
                         {
                             {{{1215, 1}, {1217, 4}}, 5, "<Cursor line +4>  <0>  <0>"},
                             {{{1216, 1}, {1220, 3}}, 15, "<Cursor line -3>  <0>  <0>"},
                             {{{1215, 1}}, 5, "<Cursor line>  <0>  <0>"},
                             {{{1222, 24}}, 15, "<24>  <0>  <0>"},
                             {{{1223, 10}}, 5, "<0>  <10>  <0>"},
                             {{{1226, 79}}, 15, "<0>  <0>  <79>"},
                             {{{1227, 4}}, 8, "<4>"},
                             {{{1228, 6}}, 18, "<6>"},
                         });
}

// Window w's block starts at line 5 (w - 1); co-ordinate f of window w lies
// at 1181 + 8 (f - 1) + (w - 1).
TEST(FieldPlacesTest, Windows) {
    // The bytes are grouped by co-ordinate, not by window: 1204 is 1181 + 16 + 7, co-ordinate 3 of
    // window 8, while the next byte, 1205, is already co-ordinate 4 of window 1.
    ExpectOneLineChanged(WriteWindows, {
                                           {{{1183, 1}}, 11, "<1>  <0>  <0>  <0>"},
                                           {{{1194, 2}}, 26, "<0>  <2>  <0>  <0>"},
                                           {{{1204, 24}}, 36, "<0>  <0>  <24>  <0>"},
                                           {{{1205, 79}}, 1, "<0>  <0>  <0>  <79>"},
                                           {{{1212, 79}}, 36, "<0>  <0>  <0>  <79>"},
                                       });
}

// Toggle n is line n - 1; its byte is where the record layout puts it.
TEST(FieldPlacesTest, Toggles) {
    // The rows stand in report order, since the index of a row is taken as its line number.
    // Offsets jump about, as with 969 before 968, so sorting the table by offset would break the
    // test. A new toggle goes in at the place where the report prints it.
    const struct {
        std::size_t offset;
        std::string label;
    } toggles[] = {
        {962, "Character"},
        {963, "Word"},
        {964, "Line"},
        {965, "Sentence"},
        {966, "Screen"},
        {967, "Editing keys"},
        {969, "Toggle keys"},
        {968, "Shift Alt Control"},
        {975, "Display noise"},
        {970, "Cursor tracking"},
        {987, "Colour bar 1"},
        {988, "Colour bar 2"},
        {989, "Colour bar 3"},
        {990, "Colour bar 4"},
        {991, "Colour bar 5"},
        {1229, "Selection table 1"},
        {1230, "Selection table 2"},
        {1231, "Selection table 3"},
        {1232, "Selection table 4"},
        {1233, "Selection table 5"},
        {1052, "Portion of line 1"},
        {1053, "Portion of line 2"},
        {1054, "Portion of line 3"},
        {1055, "Portion of line 4"},
        {1056, "Portion of line 5"},
        {1213, "Surveillance area 1"},
        {1214, "Surveillance area 2"},
        {976, "Soft cursor"},
        {1177, "System cursor attributess"},
        {973, "Dictionnary"},
        {974, "Visual tracking"},
        {972, "Service messages"},
        {971, "Software beeps"},
        {1180, "Outer processing"},
    };
    std::vector<FieldCase> cases;
    // Row n becomes a case that sets one byte to 1 and expects "on" at line n, with the other
    // lines still as in the zero report.
    for (std::size_t n = 0; n < std::size(toggles); ++n)
        cases.push_back({{{toggles[n].offset, 1}}, n, "(" + toggles[n].label + ") : <on>"});
    ExpectOneLineChanged(WriteToggleSection, cases);
}

} // namespace
