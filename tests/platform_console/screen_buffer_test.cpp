// The PC console's writing rules on the cells: wrap, scroll, control bytes,
// windows and the line operations.
#include "platform/host/console/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::host;

class ScreenBufferTest : public ::testing::Test {
  protected:
    // The tests count on this starting state: cursor at 0,0, the window covering all 80 by 25
    // cells, attribute 07.
    void SetUp() override { ResetScreen(screen); }
    void Put(const std::string& bytes) {
        for (char c : bytes)
            PutByte(screen, static_cast<std::uint8_t>(c));
    }
    // Both columns are inclusive and count from the screen's left edge, not the window's, so a
    // test can look at the cells beside a window too.
    std::string Row(int row, int from = 0, int to = 79) const {
        std::string text;
        for (int c = from; c <= to; ++c)
            text += static_cast<char>(CharAt(screen, c, row));
        return text;
    }
    ScreenBuffer screen;
};

TEST_F(ScreenBufferTest, ControlBytesMoveTheCursorAsOnAPc) {
    struct Case {
        std::string bytes;
        std::string row0;
        int x, y;
    };
    // In "abc\b\bX" the cursor goes from 3 back to 1, X replaces the b and the cursor ends at 2.
    // The last case has a length because its string starts with a NUL; its four bytes are stored
    // as characters.
    const Case cases[] = {
        {"abc", "abc", 3, 0},
        {"abc\r", "abc", 0, 0},
        {"abc\n", "abc", 3, 1},    // LF keeps the column
        {"abc\b\bX", "aXc", 2, 0}, // backspace moves, does not erase
        {"\b\bX", "X", 1, 0},      // and stops at the left edge
        {std::string("\x00\x01\x1B\x7F", 4), std::string("\x00\x01\x1B\x7F", 4), 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // SetUp runs once for the whole test, not for each case.
        ResetScreen(screen);
        Put(c.bytes);
        // Only as many cells as row0 has are compared; what lies to the right of them is not
        // checked.
        EXPECT_EQ(Row(0, 0, static_cast<int>(c.row0.size()) - 1), c.row0);
        EXPECT_EQ(screen.x, c.x);
        EXPECT_EQ(screen.y, c.y);
    }
}

TEST_F(ScreenBufferTest, WritingTakesTheAttribute) {
    screen.attribute = 0x1E;
    Put("a");
    EXPECT_EQ(AttributeAt(screen, 0, 0), 0x1E);
    EXPECT_EQ(AttributeAt(screen, 1, 0), 0x07);
    EXPECT_FALSE(screen.pristine[0]);
    EXPECT_TRUE(screen.pristine[1]);
}

TEST_F(ScreenBufferTest, WrapAndScrollStayInsideTheWindow) {
    // Each row gets its own letter, A for row 0, so the text of a row tells which row it came
    // from.
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column)
            SetCell(screen, column, row, static_cast<std::uint8_t>('A' + row), 0x07);
    ASSERT_TRUE(SetScreenWindow(screen, 10, 3, 14, 5));
    EXPECT_EQ(screen.x, 10);
    EXPECT_EQ(screen.y, 3);
    screen.x = 13;
    screen.y = 5;
    // x goes to column 13 and y to column 14, the window's right edge. The cursor wraps to column
    // 10, and as row 5 is the window's last, rows 4 and 5 move up and row 5 is blanked between
    // columns 10 and 14.
    Put("xy"); // y takes the window's last cell: the window scrolls at once
    EXPECT_EQ(screen.x, 10);
    EXPECT_EQ(screen.y, 5);
    EXPECT_EQ(Row(3, 9, 15), "DEEEEED");
    EXPECT_EQ(Row(4, 9, 15), "EFFFxyE");
    EXPECT_EQ(Row(5, 9, 15), "F     F");
    EXPECT_EQ(Row(2), std::string(80, 'C'));
    EXPECT_EQ(Row(6), std::string(80, 'G'));
    ASSERT_EQ(screen.scrolls.size(), 1u);
    EXPECT_EQ(screen.scrolls[0].top, 3);
    EXPECT_EQ(screen.scrolls[0].bottom, 5);
    EXPECT_TRUE(screen.scrolls[0].up);
}

TEST_F(ScreenBufferTest, LineFeedAtTheBottomScrolls) {
    // The line feed keeps column 4 and the cursor stays on row 24, while the text moves up to row
    // 23.
    screen.y = 24;
    Put("last\n");
    EXPECT_EQ(Row(23, 0, 3), "last");
    EXPECT_EQ(screen.y, 24);
    EXPECT_EQ(screen.x, 4);
}

TEST_F(ScreenBufferTest, InvalidWindowsAreRefused) {
    // Left, top, right, bottom, both ends inclusive: one negative edge, one column and one row too
    // far, and two windows with their ends swapped.
    const int windows[][4] = {
        {-1, 0, 10, 10}, {0, 0, 80, 24}, {0, 0, 79, 25}, {5, 0, 4, 24}, {0, 5, 79, 4}};
    for (const auto& w : windows) {
        EXPECT_FALSE(SetScreenWindow(screen, w[0], w[1], w[2], w[3]));
        // A refused call has to leave the window as it was.
        EXPECT_EQ(screen.right, 79);
        EXPECT_EQ(screen.bottom, 24);
    }
    EXPECT_TRUE(SetScreenWindow(screen, 79, 24, 79, 24)); // one cell
}

TEST_F(ScreenBufferTest, LineOperationsUseTheCurrentAttribute) {
    for (int row = 0; row < 4; ++row) {
        screen.x = 0;
        screen.y = row;
        Put(std::string(6, static_cast<char>('0' + row)));
    }
    // The window covers columns 1 to 4, so the digits in columns 0 and 5 show whether an operation
    // reaches beyond it.
    SetScreenWindow(screen, 1, 0, 4, 3);
    screen.attribute = 0x70;
    screen.y = 1;
    // Rows 1 and 2 move down and the 2222 of row 2 replaces the 3333 of row 3, which is lost: the
    // delete that follows brings back the ones but leaves row 3 blank.
    InsertWindowLine(screen);
    EXPECT_EQ(Row(1, 0, 5), "1    1");
    EXPECT_EQ(Row(2, 0, 5), "211112");
    EXPECT_EQ(Row(3, 0, 5), "322223");
    EXPECT_EQ(AttributeAt(screen, 1, 1), 0x70);
    DeleteWindowLine(screen);
    EXPECT_EQ(Row(1, 0, 5), "111111");
    EXPECT_EQ(Row(3, 0, 5), "3    3");
    // From column 3 to the window's edge only columns 3 and 4 are cleared.
    screen.x = 3;
    ClearToEndOfRow(screen);
    EXPECT_EQ(Row(1, 0, 5), "111  1");
    ClearWindow(screen);
    EXPECT_EQ(Row(0, 0, 5), "0    0");
    EXPECT_EQ(screen.x, 1);
    EXPECT_EQ(screen.y, 0);
}

TEST_F(ScreenBufferTest, TextOfTheScreen) {
    Put("\xC9\xCD\xBB  ");
    screen.x = 0;
    screen.y = 24;
    Put("end");
    EXPECT_EQ(RowText(screen, 0), "╔═╗");
    EXPECT_EQ(RowText(screen, 1), "");
    std::string text = ScreenText(screen);
    // Each of the 25 rows ends in a line feed, the empty ones and the last one too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

TEST_F(ScreenBufferTest, ManyScrollsAreNotAllKept) {
    screen.y = 24;
    for (int i = 0; i < 100; ++i)
        Put("\n");
    // After too many scrolls the list is emptied and this flag set, so an empty list alone does
    // not mean that nothing scrolled.
    EXPECT_TRUE(screen.scrollsLost);
    EXPECT_TRUE(screen.scrolls.empty());
}

} // namespace
