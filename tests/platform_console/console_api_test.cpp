// The console's operations as the programs call them, in this process (no
// terminal: the screen is the buffer): windows, the cursor relative to the
// window, the edges of the screen, and the whole screen saved and restored.
#include "platform/console.h"
#include "tests/platform_console/console_reset.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using platform::CellAttribute;
using platform::CellChar;

// The console is reached through free functions, so its state belongs to the process and not to
// the fixture; it is reset before and after each test so that no window or attribute leaks into
// the next. The tests act in window coordinates, which start at 1,1 in the window's top left cell,
// but look at the result through CellChar and CellAttribute, which take screen positions. The
// window's offset has to be added by hand to find where its text went.
class ConsoleApi : public ::testing::Test {
  protected:
    void SetUp() override { consoletest::ResetConsole(); }
    void TearDown() override { consoletest::ResetConsole(); }

    // Takes the row first, while CellChar takes the column first. Both ends count, and blanks are
    // kept, so a comparison also shows which cells are empty.
    static std::string Row(int row, int from = 1, int to = platform::screenColumns) {
        std::string text;
        for (int column = from; column <= to; ++column)
            text += static_cast<char>(CellChar(column, row));
        return text;
    }
    // Fills the screen with a letter per row, 'a' on row 1.
    static void FillRows() {
        platform::ScreenCells cells{};
        for (int i = 0; i < platform::screenColumns * platform::screenRows; ++i) {
            // A cell is two bytes, character then attribute, row after row. Cell 79 gives 79 / 80
            // = 0, still 'a'; cell 80 starts the 'b' row, and the last, 1999, gives 24, the 'y' of
            // row 25.
            cells[2 * i] = static_cast<std::uint8_t>('a' + i / platform::screenColumns);
            cells[2 * i + 1] = 0x07;
        }
        platform::WriteScreen(cells);
    }
};

TEST_F(ConsoleApi, TheCursorIsRelativeToTheWindow) {
    platform::SetWindow(11, 6, 40, 20);
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 1);
    platform::GotoXY(3, 2);
    platform::Write("ab");
    // Window column 3 is screen column 11 + 3 - 1 = 13, and window row 2 is screen row 6 + 2 - 1 =
    // 7.
    EXPECT_EQ(Row(7, 13, 14), "ab");
    EXPECT_EQ(platform::WhereX(), 5);
    EXPECT_EQ(platform::WhereY(), 2);
}

// Glyphs take the cells of the cursor's row and nothing else: no control
// byte acts, the row's end cuts them, the window never scrolls, the cursor
// stays.
TEST_F(ConsoleApi, GlyphsTakeTheirCellsInTheRowOnly) {
    FillRows();
    platform::SetWindow(1, 2, 80, 25);
    // The window begins on screen row 2, so its row 24 is screen row 25, where any wrap or line
    // feed would have to scroll.
    platform::GotoXY(75, 24);
    platform::WriteGlyphs("ab\x07\r\n\bcdefgh");
    // Six cells are left from column 75: a, b and the four control bytes fill them, and the
    // letters from c on are dropped.
    EXPECT_EQ(Row(25, 75, 80), "ab\x07\r\n\b");
    EXPECT_EQ(Row(25, 1, 74), std::string(74, 'y'));
    EXPECT_EQ(Row(24), std::string(80, 'x'));
    EXPECT_EQ(platform::WhereX(), 75);
    EXPECT_EQ(platform::WhereY(), 24);
    platform::GotoXY(1, 1);
    platform::WriteGlyphs(std::string(80, 'z'));
    EXPECT_EQ(Row(2), std::string(80, 'z'));
    EXPECT_EQ(Row(3), std::string(80, 'c'));
}

TEST_F(ConsoleApi, PositionsOutsideTheWindowAreIgnored) {
    platform::SetWindow(11, 6, 40, 20); // 30 columns, 15 rows
    platform::GotoXY(4, 5);
    // The window's offset is 10 columns, so adding it to INT_MAX before checking the range would
    // overflow an int.
    const int outside[][2] = {
        {0, 1},       {1, 0},       {31, 1},      {1, 16},      {-1, -1},
        {INT_MAX, 1}, {1, INT_MAX}, {INT_MIN, 1}, {1, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& at : outside) {
        platform::GotoXY(at[0], at[1]);
        EXPECT_EQ(platform::WhereX(), 4) << at[0] << "," << at[1];
        EXPECT_EQ(platform::WhereY(), 5) << at[0] << "," << at[1];
    }
    // The far corner itself is still inside: the bounds are inclusive.
    platform::GotoXY(30, 15);
    EXPECT_EQ(platform::WhereX(), 30);
    EXPECT_EQ(platform::WhereY(), 15);
}

TEST_F(ConsoleApi, InvalidWindowsLeaveTheWindowAsItWas) {
    platform::SetWindow(5, 5, 10, 10);
    const int windows[][4] = {{0, 1, 80, 25},       {1, 0, 80, 25},      {1, 1, 81, 25},
                              {1, 1, 80, 26},       {10, 1, 9, 25},      {1, 10, 80, 9},
                              {INT_MIN, 1, 80, 25}, {1, 1, INT_MAX, 25}, {INT_MAX, 1, 80, 25}};
    for (const auto& w : windows) {
        platform::SetWindow(w[0], w[1], w[2], w[3]);
        platform::GotoXY(6, 6);
        EXPECT_EQ(platform::WhereX(), 6) << w[0] << "," << w[1] << "," << w[2] << "," << w[3];
        // This move tells the two outcomes apart: the kept window is 10 - 5 + 1 = 6 columns wide
        // and ignores column 7, while a full-width window would accept it and WhereX would give 7.
        platform::GotoXY(7, 1);
        EXPECT_EQ(platform::WhereX(), 6) << "still six columns wide";
    }
}

TEST_F(ConsoleApi, CurrentWindowIsTheOneSet) {
    platform::SetWindow(5, 8, 76, 20);
    platform::SetWindow(0, 1, 80, 25); // refused
    const platform::TextWindow window = platform::CurrentWindow();
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 8);
    EXPECT_EQ(window.right, 76);
    EXPECT_EQ(window.bottom, 20);
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    EXPECT_EQ(platform::CurrentWindow().right, platform::screenColumns);
    EXPECT_EQ(platform::CurrentWindow().bottom, platform::screenRows);
}

TEST_F(ConsoleApi, AWindowOfOneCell) {
    FillRows();
    platform::SetWindow(80, 25, 80, 25);
    platform::Write("xyz"); // each character takes the cell, the next scrolls it away
    EXPECT_EQ(CellChar(80, 25), ' ');
    EXPECT_EQ(Row(25, 1, 79), std::string(79, 'y')); // the rest of the screen stays
    EXPECT_EQ(Row(24), std::string(80, 'x'));
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 1);
    platform::WriteChar('q');
    // The 'q' has already scrolled away and left the cursor in column 1, so the backspace has
    // nowhere to go.
    platform::Write("\b");
    EXPECT_EQ(platform::WhereX(), 1);
    platform::GotoXY(1, 1);
    platform::Write("\r");
    EXPECT_EQ(platform::WhereX(), 1);
    // None of these calls may reach the neighbouring cells, which still hold their letters in the
    // checks below.
    platform::InsertLine();
    platform::DeleteLine();
    platform::ClearToEndOfLine();
    platform::WriteLn("long text in a small window");
    EXPECT_EQ(Row(24), std::string(80, 'x'));
    EXPECT_EQ(Row(25, 1, 79), std::string(79, 'y'));
}

TEST_F(ConsoleApi, TheLastCellOfTheScreen) {
    FillRows();
    platform::GotoXY(80, 25);
    platform::WriteChar('!'); // as on a PC: the cell is written, then the screen scrolls
    EXPECT_EQ(Row(1), std::string(80, 'b'));
    // The scroll moves row 25 up with the mark already in it, so '!' ends on row 24 and the cursor
    // stays on the new blank row.
    EXPECT_EQ(Row(24, 1, 79), std::string(79, 'y'));
    EXPECT_EQ(CellChar(80, 24), '!');
    EXPECT_EQ(Row(25), std::string(80, ' '));
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 25);
}

TEST_F(ConsoleApi, LineOperationsStayInsideTheWindow) {
    FillRows();
    platform::SetWindow(3, 2, 6, 4);
    platform::SetTextAttribute(0x1E);
    platform::GotoXY(1, 2);
    // The window's row 2 is screen row 3. Its four c's move down to row 4, and the four d's there
    // fall off the window's bottom instead of reaching row 5.
    platform::InsertLine();
    EXPECT_EQ(Row(2, 1, 8), "bbbbbbbb");
    EXPECT_EQ(Row(3, 1, 8), "cc    cc");
    EXPECT_EQ(Row(4, 1, 8), "ddccccdd");
    EXPECT_EQ(Row(5, 1, 8), "eeeeeeee");
    // The inserted blanks take the current attribute, not the 07h of the filled screen.
    EXPECT_EQ(CellAttribute(3, 3), 0x1E);
    platform::GotoXY(1, 1);
    // Screen row 2 takes over the blanks inserted before, row 3 gets its c's back, and a blank
    // line enters at row 4.
    platform::DeleteLine();
    EXPECT_EQ(Row(2, 1, 8), "bb    bb");
    EXPECT_EQ(Row(3, 1, 8), "cccccccc");
    EXPECT_EQ(Row(4, 1, 8), "dd    dd");
    platform::GotoXY(4, 2);
    platform::ClearToEndOfLine(); // from the last column of the window: one cell
    EXPECT_EQ(Row(3, 1, 8), "ccccc cc");
    // Only the window is cleared, which is why ResetConsole sets the full window before it clears.
    platform::ClearScreen();
    EXPECT_EQ(Row(3, 1, 8), "cc    cc");
    EXPECT_EQ(Row(1), std::string(80, 'a'));
    EXPECT_EQ(Row(5), std::string(80, 'e'));
}

TEST_F(ConsoleApi, TheWholeScreenSavedAndRestored) {
    EXPECT_EQ(platform::VideoMode(), 3);
    platform::SetTextAttribute(0x4F);
    platform::GotoXY(1, 1);
    platform::Write("saved");
    platform::ScreenCells saved{};
    platform::ReadScreen(saved);
    EXPECT_EQ(saved[0], 's');
    EXPECT_EQ(saved[1], 0x4F);
    // Cell 5 follows the five letters and still has the reset's blank and 07h: setting an
    // attribute recolours no cell by itself.
    EXPECT_EQ(saved[2 * 5], ' ');
    EXPECT_EQ(saved[2 * 5 + 1], 0x07);
    // Clearing with another attribute changes the first cell's colour too, so the 4Fh found later
    // can only come from the restored cells.
    platform::SetTextAttribute(0x07);
    platform::ClearScreen();
    platform::Write("other");
    platform::WriteScreen(saved);
    EXPECT_EQ(Row(1, 1, 5), "saved");
    EXPECT_EQ(CellAttribute(1, 1), 0x4F);
    platform::ScreenCells again{};
    platform::ReadScreen(again);
    EXPECT_EQ(again, saved);
}

TEST_F(ConsoleApi, CellsOutsideTheScreenReadAsBlanks) {
    const int outside[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {INT_MIN, INT_MAX}};
    for (const auto& at : outside) {
        EXPECT_EQ(CellChar(at[0], at[1]), ' ');
        EXPECT_EQ(CellAttribute(at[0], at[1]), 0x07);
    }
}

TEST_F(ConsoleApi, TheBellTakesNoCell) {
    // The literal is split because a hex escape runs on through every hex digit, and "\x07b" would
    // be one character.
    platform::Write("a\x07"
                    "b");
    platform::Beep();
    platform::WriteChar(0x07);
    EXPECT_EQ(Row(1, 1, 3), "ab ");
    EXPECT_EQ(platform::WhereX(), 3);
}

} // namespace
