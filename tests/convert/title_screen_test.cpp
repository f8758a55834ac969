// The converter's title screen, its text window and the screen given back at
// the end, on the console of this process.
#include "convert/title_screen.h"

#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tmbcnv20;

class TitleScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
        platform::SetTextAttribute(0x1E);
        platform::GotoXY(30, 20);
        platform::Write("left over");
        ShowTitleScreen();
    }
    void TearDown() override {
        platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
        platform::SetTextAttribute(0x07);
        platform::ClearScreen();
    }
};

// Screen row `row` from column `from` to `to`, as the cells hold it.
std::string Cells(int row, int from = 1, int to = platform::screenColumns) {
    std::string text;
    for (int c = from; c <= to; ++c)
        text.push_back(static_cast<char>(platform::CellChar(c, row)));
    return text;
}

std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

TEST_F(TitleScreenTest, FramedTitleInTheCurrentAttribute) {
    const std::string side = "\xBA";
    EXPECT_EQ(Cells(1), std::string(80, ' '));
    EXPECT_EQ(Cells(2), " \xC9" + std::string(47, '\xCD') + "\xBB" + std::string(30, ' '));
    EXPECT_EQ(Cells(3, 1, 50),
              " " + side + Padded("   Utilitaire <TMBCNV20> pour TIMBRALE.", 47) + side);
    // Row 4: the maker's notice from column 9.
    EXPECT_EQ(Cells(4, 1, 8), " " + side + "      ");
    EXPECT_NE(platform::CellChar(9, 4), ' ');
    EXPECT_EQ(platform::CellChar(50, 4), 0xBA);
    EXPECT_EQ(Cells(5, 1, 50), " " + side + std::string(47, ' ') + side);
    EXPECT_EQ(Cells(6, 1, 50),
              " " + side + Padded("   Conversion des fichiers profils, depuis la", 47) + side);
    EXPECT_EQ(Cells(7, 1, 50),
              " " + side + Padded("      version 1.50 vers la version 2.00.", 47) + side);
    EXPECT_EQ(Cells(8), " \xC8" + std::string(47, '\xCD') + "\xBC" + std::string(30, ' '));
    for (int row = 3; row <= 7; ++row)
        EXPECT_EQ(Cells(row, 51), std::string(30, ' ')) << row;
    for (int row = 9; row <= 25; ++row)
        EXPECT_EQ(Cells(row), std::string(80, ' ')) << "cleared: row " << row;
    EXPECT_EQ(platform::CellAttribute(2, 2), 0x1E);
    EXPECT_EQ(platform::CellAttribute(50, 8), 0x1E);
}

TEST_F(TitleScreenTest, OutputGoesToColumns8To72OfRows10To23) {
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 1);
    // 65 columns a row: the 66th character begins the next row at column 8.
    platform::WriteLn(std::string(65, 'a') + "b");
    EXPECT_EQ(Cells(10), std::string(7, ' ') + std::string(65, 'a') + std::string(8, ' '));
    EXPECT_EQ(Cells(11, 1, 9), std::string(7, ' ') + "b ");
    // Twenty more lines scroll inside the window; the title and rows 24-25 stay.
    for (int i = 0; i < 20; ++i)
        platform::WriteLn("line " + std::to_string(i));
    EXPECT_EQ(Cells(22, 1, 15), std::string(7, ' ') + "line 19 ");
    EXPECT_EQ(Cells(23), std::string(80, ' '));
    EXPECT_EQ(Cells(24), std::string(80, ' '));
    EXPECT_EQ(Cells(25), std::string(80, ' '));
    EXPECT_EQ(Cells(9), std::string(80, ' '));
    EXPECT_EQ(platform::CellChar(2, 2), 0xC9);
}

// The cursor ends in column 1, eleven rows below its row in the window (two
// rows below it on the screen), and the whole screen is the window again.
TEST_F(TitleScreenTest, TheScreenIsGivenBackBelowTheLastLine) {
    struct Case {
        int lines;     // lines written in the window
        int screenRow; // where the cursor ends
    };
    for (const Case& c : {Case{0, 12}, Case{1, 13}, Case{4, 16}, Case{13, 25}, Case{30, 25}}) {
        SCOPED_TRACE(c.lines);
        ShowTitleScreen();
        for (int i = 0; i < c.lines; ++i)
            platform::WriteLn("x");
        platform::Write("ab");
        GiveScreenBack();
        EXPECT_EQ(platform::WhereX(), 1);
        EXPECT_EQ(platform::WhereY(), c.screenRow);
        platform::GotoXY(80, 25);
        EXPECT_EQ(platform::WhereX(), 80);
        EXPECT_EQ(platform::WhereY(), 25);
        platform::GotoXY(1, 1);
        EXPECT_EQ(platform::WhereY(), 1);
    }
}

} // namespace
