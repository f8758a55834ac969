// The colour bars, selection tables and portions of line of a report.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"
#include "tests/profile/profile_fixture.h"
#include "tests/report/report_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbraprt;

using profile_test::MakeProfile;
using report_test::Lines;
using report_test::Slice;
namespace bar = profile::colourBarField;
namespace table = profile::selectionField;
namespace portion = profile::portionField;

// The count-and-character form matters: a C string "\0" would end at once and give an empty
// string, while the report holds a real zero byte.
const std::string nul(1, '\0');
// The words for attribute byte 0. Two blanks follow each item, the last one included, and lines
// are compared exactly, so the trailing blanks count.
const std::string zeroAttribute = "<Black>  <Black>  <Normal>  <Unblinking>  ";
// Attribute byte 0x70: the low three bits are 0 (Black), bits 4 to 6 are 7 (White), and bits 3 and
// 7 are clear, hence Normal and Unblinking.
const std::string reverseAttribute = "<Black>  <White>  <Normal>  <Unblinking>  ";
// The words for an attribute whose mask is 0x0F: the mask hides all four items, whatever the
// attribute byte holds.
const std::string unknownAttribute = "<Unknown>  <Unknown>  <Unknown>  <Unknown>  ";

// The 14 lines expected for a bar whose bytes are all zero. A zero is a valid value in each field,
// so such a bar is described in full like one that is set.
std::vector<std::string> ZeroBar(int b) {
    const std::string n = std::to_string(b);
    // A zero delimiter is written as the raw byte between the brackets, not as a blank or an empty
    // pair.
    const std::string zeroDelimiter = "<" + nul + ">  ";
    return {"(Colour bar " + n + ") :",
            "",
            "      Attriute of colour bar " + n,
            zeroAttribute,
            "",
            "      Specifications of colour bar " + n,
            "<Screen>  <Downward>  <Off the cursor>  <Bar only>  ",
            "<No delimiters>  ",
            "",
            "      Delimiters of colour bar " + n,
            zeroDelimiter + zeroDelimiter + zeroDelimiter + zeroDelimiter + zeroDelimiter +
                zeroDelimiter,
            "----- ----- -----",
            "",
            ""};
}

// Bar 1 takes values that have names, bar 2 mixes the last names with two values beyond them, and
// bars 3 to 5 stay zero. Delimiter 3 of bar 1 is left out on purpose of the list, so a gap must
// show as a zero byte in its own place.
TEST(ColourBarsTest, DescribesEachBar) {
    ProfileRecord record = MakeProfile({
        {profile::ColourBarOffset(bar::attribute, 1), 0x1E},
        {profile::ColourBarOffset(bar::region, 1), 9},
        {profile::ColourBarOffset(bar::direction, 1), 1},
        {profile::ColourBarOffset(bar::cursorRelation, 1), 1},
        {profile::ColourBarOffset(bar::extent, 1), 2},
        {profile::ColourBarOffset(bar::delimiterSide, 1), 0},
        {profile::ColourBarDelimiterOffset(1, 1), '['},
        {profile::ColourBarDelimiterOffset(1, 2), ']'},
        {profile::ColourBarDelimiterOffset(1, 4), 0xB3},
        {profile::ColourBarDelimiterOffset(1, 5), '<'},
        {profile::ColourBarDelimiterOffset(1, 6), '>'},
        // Bar 2: values outside the tables, and its delimiters right after bar 1's.
        {profile::ColourBarOffset(bar::attribute, 2), 0xCF},
        {profile::ColourBarOffset(bar::region, 2), 12},
        {profile::ColourBarOffset(bar::direction, 2), 2},
        {profile::ColourBarOffset(bar::cursorRelation, 2), 2},
        {profile::ColourBarOffset(bar::extent, 2), 3},
        {profile::ColourBarOffset(bar::delimiterSide, 2), 3},
        {1028, 'a'},
        {1033, 'f'},
    });
    // Attribute 0x1E reads as foreground 6 (Yellow) with bit 3 set (Bright) on background 1
    // (Blue); 0xCF as 7 (White), Bright, on 4 (Red), with bit 7 set (Blinking). Region 12 and
    // direction 2 have no name and come out as "Unknown value" with the number. With six
    // delimiters to a bar, offsets 1028 and 1033 are the first and sixth of bar 2.
    std::vector<std::string> expected = {
        "[Colour bar]",
        "",
        "(Colour bar 1) :",
        "",
        "      Attriute of colour bar 1",
        "<Yellow>  <Blue>  <Bright>  <Unblinking>  ",
        "",
        "      Specifications of colour bar 1",
        "<Dynamic window>  <Upward>  <With the cursor>  <End of line>  ",
        "<No delimiters>  ",
        "",
        "      Delimiters of colour bar 1",
        "<[>  <]>  <" + nul + ">  <\xB3>  <<>  <>>  ",
        "----- ----- -----",
        "",
        "",
        "(Colour bar 2) :",
        "",
        "      Attriute of colour bar 2",
        "<White>  <Red>  <Bright>  <Blinking>  ",
        "",
        "      Specifications of colour bar 2",
        "<Unknown value 12>  <Unknown value 2>  <Attributes isolate>  <Bar between borders>  ",
        "<On each side>  ",
        "",
        "      Delimiters of colour bar 2",
        "<a>  <" + nul + ">  <" + nul + ">  <" + nul + ">  <" + nul + ">  <f>  ",
        "----- ----- -----",
        "",
        "",
    };
    // Bars that were never set are still reported, so the section always has five blocks.
    for (int b = 3; b <= 5; ++b)
        for (const std::string& line : ZeroBar(b))
            expected.push_back(line);
    // One more empty line closes the section after the two that end the last block, which makes 2
    // + 5 * 14 + 1 = 73 lines.
    expected.push_back("");
    EXPECT_EQ(Lines(WriteColourBars, record), expected);
}

// Selection table t with the converter's defaults.
void PutDefaultTable(ProfileRecord& record, int t) {
    // 0x70 is the byte that reads as reverseAttribute in the expected lines.
    for (int f : {table::firstAttribute, table::tickedAttribute, table::lastAttribute})
        record.bytes[profile::SelectionTableOffset(f, t)] = 0x70;
    record.bytes[profile::SelectionTableOffset(table::firstChar, t)] = '[';
    record.bytes[profile::SelectionTableOffset(table::tickedChar, t)] = 'X';
    record.bytes[profile::SelectionTableOffset(table::lastChar, t)] = ']';
    // Match mode 2 reads as "Code only"; 0, 1 and 3 are covered by table 2 of the test.
    for (int f : {table::firstMatch, table::tickedMatch, table::lastMatch})
        record.bytes[profile::SelectionTableOffset(f, t)] = 2;
    // The default differs by table: 1 to 4 go with the cursor, 5 is off it. The test therefore
    // fills both table 1 and table 5.
    record.bytes[profile::SelectionTableOffset(table::cursorRelation, t)] = t < 5 ? 1 : 0;
    // A 1 here excludes the markers, so a table left at zero includes them.
    record.bytes[profile::SelectionTableOffset(table::markers, t)] = 1;
}

// Tables 1 and 5 hold the defaults, table 2 holds values chosen to differ from them, and 3 and 4
// stay zero. Tables 1 and 2 are compared whole; 3 and 5 are sampled by line index.
TEST(SelectionTablesTest, DescribesTheThreeCodesAndTheSearch) {
    ProfileRecord record = MakeProfile();
    PutDefaultTable(record, 1);
    PutDefaultTable(record, 5);
    // Table 2: every match mode, a window, upward, isolated, including markers.
    for (auto [f, value] :
         std::initializer_list<std::pair<int, std::uint8_t>>{{table::firstAttribute, 0x4F},
                                                             {table::tickedAttribute, 0x9A},
                                                             {table::firstChar, 0xFE},
                                                             {table::lastChar, '+'},
                                                             {table::firstMatch, 0},
                                                             {table::tickedMatch, 1},
                                                             {table::lastMatch, 3},
                                                             {table::region, 3},
                                                             {table::direction, 1},
                                                             {table::cursorRelation, 2}})
        record.bytes[profile::SelectionTableOffset(f, 2)] = value;

    // A block has 19 lines. The code lines end without blanks, unlike the attribute and
    // specification lines, which keep two after the last item.
    const std::vector<std::string> defaultTable1 = {
        "(Selection table 1) :",
        "",
        "      First code of selection table 1",
        reverseAttribute,
        "<[>  <Code only>",
        "",
        "      Ticked-off square of selection table 1",
        reverseAttribute,
        "<X>  <Code only>",
        "",
        "      Las code of selection table 1",
        reverseAttribute,
        "<]>  <Code only>",
        "",
        "      Specifications of selection table 1",
        "<Screen>  <Downward>  <With the cursor>  <Excluding markers>  ",
        "----- ----- -----",
        "",
        "",
    };
    // The ticked character and the last attribute were not set, so they read as a zero byte and as
    // zeroAttribute although their neighbours are filled.
    const std::vector<std::string> table2 = {
        "(Selection table 2) :",
        "",
        "      First code of selection table 2",
        "<White>  <Red>  <Bright>  <Unblinking>  ",
        "<\xFE>  <Attriute and code>",
        "",
        "      Ticked-off square of selection table 2",
        "<Green>  <Blue>  <Bright>  <Blinking>  ",
        "<" + nul + ">  <Attributes only>",
        "",
        "      Las code of selection table 2",
        zeroAttribute,
        "<+>  <None>",
        "",
        "      Specifications of selection table 2",
        "<Window 3>  <Upward>  <Attributes isolate>  <Including markers>  ",
        "----- ----- -----",
        "",
        "",
    };
    const std::vector<std::string> lines = Lines(WriteSelectionTables, record);
    // This must stop the test on a mismatch, because the checks below index lines directly.
    ASSERT_EQ(lines.size(), 2u + 5 * 19 + 1);
    EXPECT_EQ(Slice(lines, 0, 2), (std::vector<std::string>{"[Selection table]", ""}));
    EXPECT_EQ(Slice(lines, 2, 19), defaultTable1);
    EXPECT_EQ(Slice(lines, 21, 19), table2);
    // Table t starts at index 2 + 19 * (t - 1): table 3 at 40, table 5 at 78. Within a block the
    // first attribute is at +3, the first code at +4 and the specifications at +15, hence 43, 44,
    // 55, 82 and 93.
    EXPECT_EQ(lines[40], "(Selection table 3) :");
    EXPECT_EQ(lines[43], zeroAttribute);
    EXPECT_EQ(lines[44], "<" + nul + ">  <Attriute and code>");
    EXPECT_EQ(lines[55], "<Screen>  <Downward>  <Off the cursor>  <Including markers>  ");
    EXPECT_EQ(lines[78], "(Selection table 5) :");
    EXPECT_EQ(lines[82], "<[>  <Code only>");
    EXPECT_EQ(lines[93], "<Screen>  <Downward>  <Off the cursor>  <Excluding markers>  ");
    EXPECT_EQ(lines.back(), "");
}

// Portion 1 pairs plain codes with masks that hide whole attributes, portion 2 uses the message
// box and the modes, and 3 to 5 stay zero. Portions 1 and 2 are compared whole, portion 5 by a few
// lines.
TEST(PortionsOfLineTest, DescribesCodesSearchLinkedCursorAndMessageBox) {
    ProfileRecord record = MakeProfile();
    const auto put = [&record](int f, int p, std::uint8_t value) {
        record.bytes[profile::PortionOffset(f, p)] = value;
    };
    // Portion 1: fields of layout 1.50, then the converter's defaults.
    put(portion::beginAttribute, 1, 0x1F);
    put(portion::endAttribute, 1, 0x46);
    put(portion::beginChar, 1, '(');
    put(portion::endChar, 1, ')');
    put(portion::beginMatch, 1, 3);
    put(portion::endMatch, 1, 1);
    put(portion::region, 1, 2);
    put(portion::direction, 1, 1);
    put(portion::messageBoxAttribute, 1, 0x70);
    put(portion::messageBoxMask, 1, 0x0F);
    // The spare bytes are filled with 0xFF to show that they leave no trace: no expected line
    // contains their value.
    put(portion::messageBoxSpare, 1, 0xFF);
    put(portion::linkedCursorAttribute, 1, 0x70);
    put(portion::linkedCursorMask, 1, 0x0F);
    put(portion::linkedCursorSpare, 1, 0xFF);
    // The mode stays 0, so the report says "No beginning character" and still prints this
    // character at the end of the block.
    put(portion::beginningChar, 1, 0xC4);
    // Portion 2: a message box to read, relative co-ordinates, a beginning character.
    put(portion::cursorRelation, 2, 1);
    put(portion::markers, 2, 1);
    put(portion::messageBox, 2, 1);
    // The four co-ordinates are consecutive bytes printed in stored order. The last is 255 to
    // check that a byte prints as an unsigned number, not as -1.
    put(portion::messageBoxCoordinates, 2, 3);
    put(portion::messageBoxCoordinates + 1, 2, 10);
    put(portion::messageBoxCoordinates + 2, 2, 20);
    put(portion::messageBoxCoordinates + 3, 2, 255);
    put(portion::messageBoxAttribute, 2, 0x1F);
    // Mask 0x04 hides the background and the brightness of 0x1F and leaves White and Unblinking
    // readable.
    put(portion::messageBoxMask, 2, 0x04);
    // Its mask stays 0, so the whole attribute is shown, in contrast to the same 0x70 in portion
    // 1.
    put(portion::linkedCursorAttribute, 2, 0x70);
    put(portion::coordinateMode, 2, 1);
    put(portion::beginningCharMode, 2, 1);
    put(portion::beginningChar, 2, '>');

    const std::vector<std::string> portion1 = {
        "(Portion of line 1) :",
        "",
        "      Begin of portion of line 1",
        "<White>  <Blue>  <Bright>  <Unblinking>  ",
        "<(>  <None>",
        "",
        "      End of portion of line 1",
        "<Yellow>  <Red>  <Normal>  <Unblinking>  ",
        "<)>  <Attributes only>",
        "",
        "      Specifications of portion of line 1",
        "<Window 2>  <Upward>  <Off the cursor>  <Including markers>  ",
        "<No message box>  <Absolute co-ordinates of first and last lines>  ",
        "<No beginning character>  ",
        "",
        "      Attriute of linked cursor 1",
        unknownAttribute,
        "",
        "      Co-ordinates and attriute of the message box 1",
        "<0>  <0>  <0>  <0>",
        unknownAttribute,
        "<\xC4>",
        "----- ----- -----",
        "",
        "",
    };
    const std::vector<std::string> portion2 = {
        "(Portion of line 2) :",
        "",
        "      Begin of portion of line 2",
        zeroAttribute,
        "<" + nul + ">  <Attriute and code>",
        "",
        "      End of portion of line 2",
        zeroAttribute,
        "<" + nul + ">  <Attriute and code>",
        "",
        "      Specifications of portion of line 2",
        "<Screen>  <Downward>  <With the cursor>  <Excluding markers>  ",
        "<Message box to read>  <Relative co-ordinates of first and last lines>  ",
        "<Beginning character>  ",
        "",
        "      Attriute of linked cursor 2",
        reverseAttribute,
        "",
        "      Co-ordinates and attriute of the message box 2",
        "<3>  <10>  <20>  <255>",
        "<White>  <Unknown>  <Unknown>  <Unblinking>  ",
        "<>>",
        "----- ----- -----",
        "",
        "",
    };
    const std::vector<std::string> lines = Lines(WritePortionsOfLine, record);
    // A block has 25 lines here, and the direct indexing below relies on this total of 128.
    ASSERT_EQ(lines.size(), 2u + 5 * 25 + 1);
    EXPECT_EQ(Slice(lines, 0, 2), (std::vector<std::string>{"[Portion of line]", ""}));
    EXPECT_EQ(Slice(lines, 2, 25), portion1);
    EXPECT_EQ(Slice(lines, 27, 25), portion2);
    // Portion 5 starts at 2 + 25 * 4 = 102; its co-ordinates, box attribute and beginning
    // character are at +19, +20 and +21.
    EXPECT_EQ(lines[102], "(Portion of line 5) :");
    EXPECT_EQ(lines[121], "<0>  <0>  <0>  <0>");
    EXPECT_EQ(lines[122], zeroAttribute);
    EXPECT_EQ(lines[123], "<" + nul + ">");
    EXPECT_EQ(lines.back(), "");
}

} // namespace
