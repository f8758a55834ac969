// Frames: their characters, the untouched inside, the attribute put back.
#include "common/screen_helpers.h"

#include "platform/console.h"
#include "tests/platform_console/console_reset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Window, attribute and cursor belong to the console and not to a test, so each test resets it
// first.
class DrawFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { consoletest::ResetConsole(); }
};

// Both ends are included: Row(2, 2, 50) gives 49 characters. The row comes first here, while
// CellChar takes the column first.
std::string Row(int row, int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c)
        text.push_back(static_cast<char>(platform::CellChar(c, row)));
    return text;
}

struct FrameCase {
    std::uint8_t style;
    std::string top, side, bottom; // corner, line, corner / vertical
};

// In the top and bottom strings byte 0 is the left corner, byte 1 the repeated line and byte 2 the
// right corner; the middle string is the side.
const std::string single[3] = {"\xDA\xC4\xBF", "\xB3", "\xC0\xC4\xD9"};
const std::string twin[3] = {"\xC9\xCD\xBB", "\xBA", "\xC8\xCD\xBC"};

TEST_F(DrawFrameTest, StylesSelectSingleOrDoubleLines) {
    // The change lies between 1 and 2: styles 0 and 1 give single lines, 2 and above double ones,
    // up to the largest byte.
    for (std::uint8_t style : {0, 1, 2, 3, 255}) {
        SCOPED_TRACE(static_cast<int>(style));
        platform::ClearScreen();
        const std::string* chars = style >= 2 ? twin : single;
        DrawFrame(2, 2, 8, 50, style, 0x1F);
        // Columns 2 to 50 are 49 cells, which leaves 47 for the line between the corners.
        EXPECT_EQ(Row(2, 2, 50),
                  chars[0].substr(0, 1) + std::string(47, chars[0][1]) + chars[0].substr(2, 1));
        for (int row = 3; row <= 7; ++row) {
            EXPECT_EQ(platform::CellChar(2, row), static_cast<std::uint8_t>(chars[1][0]));
            EXPECT_EQ(platform::CellChar(50, row), static_cast<std::uint8_t>(chars[1][0]));
            EXPECT_EQ(Row(row, 3, 49), std::string(47, ' '));
        }
        EXPECT_EQ(Row(8, 2, 50),
                  chars[2].substr(0, 1) + std::string(47, chars[2][1]) + chars[2].substr(2, 1));
        // The rows and columns next to the frame must stay blank.
        EXPECT_EQ(Row(1, 1, 80), std::string(80, ' '));
        EXPECT_EQ(Row(9, 1, 80), std::string(80, ' '));
        EXPECT_EQ(platform::CellChar(1, 5), ' ');
        EXPECT_EQ(platform::CellChar(51, 5), ' ');
    }
}

// The word stands on row 5, columns 10 to 15, well within the frame's rows 3 to 7 and columns 5 to
// 30.
TEST_F(DrawFrameTest, InsideIsNotTouched) {
    platform::GotoXY(10, 5);
    platform::Write("inside");
    DrawFrame(3, 5, 7, 30, 1, 0x07);
    EXPECT_EQ(Row(5, 10, 15), "inside");
}

TEST_F(DrawFrameTest, FrameTakesItsAttributeAndPutsTheOldOneBack) {
    platform::SetTextAttribute(0x4E);
    DrawFrame(2, 2, 8, 50, 2, 0x1F);
    EXPECT_EQ(platform::TextAttribute(), 0x4E);
    EXPECT_EQ(platform::CellAttribute(2, 2), 0x1F);
    EXPECT_EQ(platform::CellAttribute(26, 2), 0x1F);
    EXPECT_EQ(platform::CellAttribute(50, 5), 0x1F);
    EXPECT_EQ(platform::CellAttribute(50, 8), 0x1F);
    // The cursor is left just after the bottom right corner; the character written there shows
    // that the old attribute is in effect and not merely reported.
    EXPECT_EQ(platform::WhereX(), 51);
    EXPECT_EQ(platform::WhereY(), 8);
    platform::Write("x");
    EXPECT_EQ(platform::CellChar(51, 8), 'x');
    EXPECT_EQ(platform::CellAttribute(51, 8), 0x4E);
}

TEST_F(DrawFrameTest, NarrowFramesKeepTheirFourCorners) {
    // Each line would be 11 - 10 - 1 = 0 characters long, so column 12 would show one drawn too
    // many.
    DrawFrame(4, 10, 5, 11, 2, 0x07); // no inner width or height
    EXPECT_EQ(Row(4, 10, 11), "\xC9\xBB");
    EXPECT_EQ(Row(5, 10, 11), "\xC8\xBC");
    EXPECT_EQ(platform::CellChar(12, 4), ' ');
    EXPECT_EQ(platform::CellChar(12, 5), ' ');
}

TEST_F(DrawFrameTest, CoordinatesAreThoseOfTheWindow) {
    // Window cell (1, 1) is screen cell (11, 6), so the frame's last corner, column 5 of row 3,
    // lands on column 15 of row 8. CellChar counts from the screen's corner, not the window's.
    platform::SetWindow(11, 6, 40, 20);
    DrawFrame(1, 1, 3, 5, 1, 0x07);
    EXPECT_EQ(Row(6, 11, 15), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(platform::CellChar(11, 7), 0xB3);
    EXPECT_EQ(platform::CellChar(15, 7), 0xB3);
    EXPECT_EQ(Row(8, 11, 15), "\xC0\xC4\xC4\xC4\xD9");
}

} // namespace
