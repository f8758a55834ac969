// Surveillance areas, cursors, activation keys, adjustments, windows and the
// other parameters of a report.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"
#include "tests/profile/profile_fixture.h"
#include "tests/report/report_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbraprt;

using profile_test::MakeProfile;
using report_test::Lines;
namespace area = profile::surveillanceField;

// Area 1 is placed relative to the cursor and area 2 absolutely. Each also has a value in the
// field its mode ignores, so a report that mixed the modes up would show 9 or a cursor line
// instead.
TEST(SurveillanceAreasTest, GivesPlaceAndStabilityOfBothAreas) {
    const ProfileRecord record = MakeProfile({
        {profile::SurveillanceOffset(area::relativeToCursor, 1), 1},
        {profile::SurveillanceOffset(area::linesAboveCursor, 1), 3},
        {profile::SurveillanceOffset(area::line, 1), 9}, // not used: relative
        {profile::SurveillanceOffset(area::thirdCoordinate, 1), 79},
        {profile::SurveillanceOffset(area::stability, 1), 4},
        {profile::SurveillanceOffset(area::relativeToCursor, 2), 2},
        {profile::SurveillanceOffset(area::linesBelowCursor, 2), 5}, // not used: absolute
        {profile::SurveillanceOffset(area::line, 2), 24},
        {profile::SurveillanceOffset(area::secondCoordinate, 2), 10},
        {profile::SurveillanceOffset(area::thirdCoordinate, 2), 70},
    });
    // Area 1 combines relative 1 with 3 lines above into "Cursor line -3". Area 2 has no stability
    // set and shows 0. Each block takes ten lines after the title and its blank, which puts the
    // place lines at 5 and 15.
    const std::vector<std::string> expected = {
        "[Surveillance area]",
        "",
        "(Surveillance area 1) :",
        "",
        "      Co-ordinates of surveillance area 1",
        "<Cursor line -3>  <0>  <79>",
        "",
        "      Stability of surveillance area 1",
        "<4>",
        "----- ----- -----",
        "",
        "",
        "(Surveillance area 2) :",
        "",
        "      Co-ordinates of surveillance area 2",
        "<24>  <10>  <70>",
        "",
        "      Stability of surveillance area 2",
        "<0>",
        "----- ----- -----",
        "",
        "",
        "",
    };
    EXPECT_EQ(Lines(WriteSurveillanceAreas, record), expected);
}

TEST(SurveillanceAreasTest, LineFormsFollowTheRelationToTheCursor) {
    // Only the value 1 means relative; 0, 2 and 255 print the line number. In relative mode the
    // lines below win when both distances are set, so 2 below and 3 above give +2, and with both
    // zero the sign and number are dropped.
    const struct {
        std::uint8_t relative, below, above, line;
        std::string expected;
    } cases[] = {
        {1, 2, 0, 7, "<Cursor line +2>  <0>  <79>"},
        {1, 2, 3, 7, "<Cursor line +2>  <0>  <79>"},
        {1, 0, 3, 7, "<Cursor line -3>  <0>  <79>"},
        {1, 0, 0, 7, "<Cursor line>  <0>  <79>"},
        {0, 2, 3, 24, "<24>  <0>  <79>"},
        {2, 2, 3, 24, "<24>  <0>  <79>"},
        {255, 0, 0, 0, "<0>  <0>  <79>"},
    };
    for (const auto& c : cases) {
        const ProfileRecord record = MakeProfile({
            {profile::SurveillanceOffset(area::relativeToCursor, 2), c.relative},
            {profile::SurveillanceOffset(area::linesBelowCursor, 2), c.below},
            {profile::SurveillanceOffset(area::linesAboveCursor, 2), c.above},
            {profile::SurveillanceOffset(area::line, 2), c.line},
            {profile::SurveillanceOffset(area::thirdCoordinate, 2), 79},
        });
        EXPECT_EQ(Lines(WriteSurveillanceAreas, record).at(15), c.expected);
    }
}

TEST(CursorBlocksTest, SoftCursorShowsAttributeCodeAndMatch) {
    // Byte 979 is the attribute, 980 the character and 977 the match mode. The toggle at 976 stays
    // zero, and the block is written all the same.
    const ProfileRecord record = MakeProfile({{979, 0x70}, {980, 0xDB}, {977, 1}});
    const std::vector<std::string> expected = {
        "(Soft cursor) :",
        "",
        "<Black>  <White>  <Normal>  <Unblinking>  ",
        "<\xDB>  <Attributes only>",
        "----- ----- -----",
        "",
        "",
        "",
    };
    EXPECT_EQ(Lines(WriteSoftCursor, record), expected);
}

TEST(CursorBlocksTest, SystemCursorAttributeIsTheByteBesideItsToggle) {
    // The toggle (1177), the active window (1179) and portion 2's
    // co-ordinate mode (1163) are not the attribute.
    const ProfileRecord record = MakeProfile({{1177, 1}, {1178, 0x0F}, {1179, 0x70}, {1163, 0x70}});
    // The attribute 0x0F is bright white on black. Had a neighbour holding 0x70 been read instead,
    // the line would say black on white, and the toggle's 1 would give a blue foreground.
    const std::vector<std::string> expected = {
        "(System cursor attriute) :",
        "",
        "<White>  <Black>  <Bright>  <Unblinking>  ",
        "----- ----- -----",
        "",
        "",
        "",
    };
    EXPECT_EQ(Lines(WriteSystemCursorAttribute, record), expected);
}

TEST(ActivationKeysTest, NamesBothKeys) {
    const std::vector<std::string> expected = {
        "(Programming activation keys) :",
        "",
        "      Entering the command mode",
        "<Alt>",
        "",
        "      Stopping the speech",
        "<Right shift key>",
        "----- ----- -----",
        "",
        "",
        "",
    };
    // Byte 981 names the key for the command mode and 984 the key that stops the speech.
    EXPECT_EQ(Lines(WriteActivationKeys, MakeProfile({{981, 3}, {984, 1}})), expected);
    // Here 981 is left at zero, which is the left shift key and not "none". 4 has no key name, so
    // the number itself is printed.
    const std::vector<std::string> other = Lines(WriteActivationKeys, MakeProfile({{984, 4}}));
    EXPECT_EQ(other[3], "<Left shift key>");
    EXPECT_EQ(other[6], "<Unknown value 4>");
}

TEST(AdjustmentsTest, CursorTrackingStringsTheLevelsTogether) {
    // The level text grows with the value: 0 is little, 1 adds medium and 2 adds large. The last
    // row goes one past the end of both lists, where area 6 and level 3 are printed as unknown
    // values.
    const struct {
        std::uint8_t area, level;
        std::string areaText, levelText;
    } cases[] = {
        {0, 0, "<Screen and user windows>", "<Little>"},
        {1, 1, "<And dynamic window 1>", "<Little medium>"},
        {2, 0, "<And dynamic window 2>", "<Little>"},
        {3, 1, "<And dynamic window 3>", "<Little medium>"},
        {4, 2, "<And dynamic window 4>", "<Little medium large>"},
        {5, 2, "<And dynamic window 5>", "<Little medium large>"},
        {6, 3, "<Unknown value 6>", "<Unknown value 3>"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> expected = {
            "(Adjustment of cursor tracking) :",
            "",
            "      Movement are",
            c.areaText,
            "",
            "      Movement level",
            c.levelText,
            "----- ----- -----",
            "",
            "",
            "",
        };
        // Area and level are separate bytes, 1299 and 1300, so the rows need not try each pairing.
        EXPECT_EQ(
            Lines(WriteCursorTrackingAdjustment, MakeProfile({{1299, c.area}, {1300, c.level}})),
            expected);
    }
}

TEST(AdjustmentsTest, DocumentReadingOfAConvertedProfile) {
    const ProfileRecord record = MakeProfile({{1303, 6}, {1306, 80}});
    // With 1301 and 1302 at zero the texts are "Not available" and "Manual only". Here the three
    // co-ordinates, 1304 to 1306, are parted by one space, not the two used for windows, and a
    // single blank line ends the block where the other adjustment has three.
    const std::vector<std::string> expected = {
        "(Ajustment of document reading) :",
        "",
        "      Automatic reading",
        "<Not available>",
        "",
        "      Stop control",
        "<Manual only>",
        "",
        "      Temporization",
        "<6>",
        "",
        "      Co-ordinates of control area",
        "<0> <0> <80>",
        "----- ----- -----",
        "",
    };
    EXPECT_EQ(Lines(WriteDocumentReadingAdjustment, record), expected);

    // Now all six bytes are set. 255 is the largest value a byte holds and must print as 255, not
    // as a negative number or a character.
    const std::vector<std::string> set =
        Lines(WriteDocumentReadingAdjustment,
              MakeProfile({{1301, 1}, {1302, 1}, {1303, 255}, {1304, 1}, {1305, 24}, {1306, 79}}));
    EXPECT_EQ(set[3], "<Available>");
    EXPECT_EQ(set[6], "<Manual and automatic>");
    EXPECT_EQ(set[9], "<255>");
    EXPECT_EQ(set[12], "<1> <24> <79>");
}

TEST(WindowsTest, ListsTheEightWindows) {
    // Window 1 is set through literal offsets eight apart, because each co-ordinate is stored for
    // all eight windows before the next begins. Windows 5 to 8 go through WindowOffset with
    // co-ordinates 3 and 4.
    ProfileRecord record = MakeProfile({{1181, 1}, {1189, 2}, {1197, 23}, {1205, 78}});
    for (int w = 5; w <= 8; ++w) {
        record.bytes[profile::WindowOffset(3, w)] = 24;
        record.bytes[profile::WindowOffset(4, w)] = 79;
    }
    std::vector<std::string> expected = {
        "(Window 1) :", "<1>  <2>  <23>  <78>", "----- ----- -----", "", "",
    };
    // Windows 2 to 4 were never set and still get a full block of zeros, so a window takes five
    // lines whatever it holds.
    for (int w = 2; w <= 4; ++w)
        expected.insert(expected.end(), {"(Window " + std::to_string(w) + ") :",
                                         "<0>  <0>  <0>  <0>", "----- ----- -----", "", ""});
    for (int w = 5; w <= 8; ++w)
        expected.insert(expected.end(), {"(Window " + std::to_string(w) + ") :",
                                         "<0>  <0>  <24>  <79>", "----- ----- -----", "", ""});
    // One more blank line follows the last block, making 41 lines in all.
    expected.push_back("");
    EXPECT_EQ(Lines(WriteWindows, record), expected);
}

TEST(OtherParametersTest, ActiveWindowReadingLevelAndMarkers) {
    // Marker m takes the two bytes at 1307 + 2m and 1308 + 2m, so marker 3 is at 1313 and 1314.
    // Markers 5 and 9 have just one of their bytes set.
    const ProfileRecord record = MakeProfile({
        {1179, 9},
        {978, 2},
        {1307 + 2 * 3, 12},
        {1308 + 2 * 3, 40},
        {1308 + 2 * 5, 5},
        {1307 + 2 * 9, 7},
    });
    // A marker reads "?" only when both bytes are zero; one nonzero byte is enough to print the
    // pair, as in "0,5" and "7,0".
    const std::vector<std::string> expected = {
        "(Active window) : <Dynamic window>",
        "(Reading level) : <Descriptive>",
        "(Co-ordinates of the monitor marker 0) : <?>",
        "(Co-ordinates of the monitor marker 1) : <?>",
        "(Co-ordinates of the monitor marker 2) : <?>",
        "(Co-ordinates of the monitor marker 3) : <12,40>",
        "(Co-ordinates of the monitor marker 4) : <?>",
        "(Co-ordinates of the monitor marker 5) : <0,5>",
        "(Co-ordinates of the monitor marker 6) : <?>",
        "(Co-ordinates of the monitor marker 7) : <?>",
        "(Co-ordinates of the monitor marker 8) : <?>",
        "(Co-ordinates of the monitor marker 9) : <7,0>",
        "",
        "",
        "",
    };
    EXPECT_EQ(Lines(WriteOtherParameters, record), expected);
    // An active window of zero is the screen, and 4 is the first reading level without a name.
    const std::vector<std::string> zero = Lines(WriteOtherParameters, MakeProfile({{978, 4}}));
    EXPECT_EQ(zero[0], "(Active window) : <Screen>");
    EXPECT_EQ(zero[1], "(Reading level) : <Unknown value 4>");
    // The position in this array is the value stored at 978, so the order matters.
    const std::string levels[] = {"Text only", "Standard", "Descriptive", "Punctuation"};
    for (std::uint8_t level = 0; level < 4; ++level)
        EXPECT_EQ(Lines(WriteOtherParameters, MakeProfile({{978, level}}))[1],
                  "(Reading level) : <" + levels[level] + ">");
}

} // namespace
