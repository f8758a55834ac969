// The run-option window in this process: where it opens, what it highlights
// first, and the screen, window and cursor given back when it closes.
#include "install/run_option.h"

#include "install/menus.h"
#include "platform/console.h"
#include "tests/install/install_fixture.h"
#include "tests/install/install_run.h"
#include "tests/install/installed_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using installtest::InstallFixture;

// Compared whole with the spoken text, so it must match the program's wording to the last
// character.
const std::string question = "Choose the option for running ?";

class RunOptionTest : public ::testing::Test {
  protected:
    // The written line moves the cursor down from the top of the work area, so a cursor put back
    // at a fixed place would show up.
    void SetUp() override {
        // The work area of a driver installation, with a line in it.
        tmbinstall::OpenWorkArea(fixture.state);
        platform::WriteLn("Copying the file: DRIVER.COM");
    }
    installtest::InstallFixture fixture;
};

// The window is gone once ChooseRunOption returns, so the screen is sampled from the speech
// callback, while the first item is being spoken.
TEST_F(RunOptionTest, WindowRowsFrameAndHighlight) {
    struct Case {
        std::string driver, keys, first;
        int firstRow, frameTop;
        char option;
    };
    const std::string enter = "\r";
    // F3 picks the third option without Return. Return alone accepts the item highlighted at
    // opening, for INFOVOXC number 10, hence 'a'. Scan code 50h is the down arrow, which takes
    // KEYNOTPC from item 1 to 2, though the first item spoken is still "2e8h".
    const Case cases[] = {
        {"KEYNOTSA", install_test::FunctionKey(3), "com1", 17, 15, '3'},
        {"INFOVOXC", enter, "xxxH", 20, 9, 'a'},
        {"MELO_AR", enter, "D000", 16, 13, '2'},
        {"KEYNOTPC", install_test::Extended(0x50) + enter, "2e8h", 18, 16, '2'},
        {"SYNTHE2P", enter, "lpt1", 18, 16, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        std::string first;
        int row = 0, frameTop = 0;
        std::uint8_t attribute = 0;
        fixture.onSpoken = [&](const std::string& text) {
            // Skips the question and whatever is spoken after the first item, so that later moves
            // do not overwrite the sample.
            if (!first.empty() || text == question)
                return;
            first = text;
            // Offset 30 is screen column 31, the left edge of the frame, so the same text further
            // left does not count. Column 40 lies inside the frame.
            for (int r = 1; r <= platform::screenRows; ++r)
                if (InstallFixture::ScreenRowBytes(r).find(text, 30) != std::string::npos) {
                    row = r;
                    attribute = platform::CellAttribute(40, r);
                }
            // DAh and BFh are the upper corners of a single-line frame in the PC character set.
            // Searching upwards and stopping at the first hit finds the lowest such frame.
            for (int r = 22; r >= 1 && frameTop == 0; --r)
                if (platform::CellChar(31, r) == 0xDA && platform::CellChar(50, r) == 0xBF)
                    frameTop = r;
        };
        // The keys must be waiting before the call, which does not return until an option is
        // chosen.
        InstallFixture::PushKeys(c.keys);
        EXPECT_EQ(tmbinstall::ChooseRunOption(fixture.state, c.driver), c.option);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(row, c.firstRow);
        EXPECT_EQ(attribute, tmbinstall::highlightAttribute);
        EXPECT_EQ(frameTop, c.frameTop);
    }
}

TEST_F(RunOptionTest, ScreenWindowAndCursorGivenBack) {
    platform::ScreenCells before;
    platform::ReadScreen(before);
    // Taken before the call, as the question is written on this row and the cursor then moves on.
    const int row = platform::WhereY();
    InstallFixture::PushKeys(install_test::Extended(0x50) + "\r");
    EXPECT_EQ(tmbinstall::ChooseRunOption(fixture.state, "APOLLO2"), '2');
    platform::ScreenCells after;
    platform::ReadScreen(after);
    // Only the question's row of the work area has changed.
    const int questionRow = 8 + row - 1;
    // Row 1 of the work area is screen row 8, and offset 4 is its left column, 5.
    EXPECT_EQ(InstallFixture::ScreenRowBytes(questionRow).substr(4, question.size()), question);
    for (int r = 1; r <= platform::screenRows; ++r) {
        if (r == questionRow)
            continue;
        for (int c = 1; c <= platform::screenColumns; ++c) {
            // A cell is two bytes, the character and then its attribute: row 2, column 1 is at (80
            // + 0) * 2 = 160.
            const std::size_t at = static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2);
            ASSERT_EQ(after[at], before[at]) << r << "," << c;
            ASSERT_EQ(after[at + 1], before[at + 1]) << r << "," << c;
        }
    }
    const platform::TextWindow window = platform::CurrentWindow();
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 8);
    EXPECT_EQ(window.right, 76);
    EXPECT_EQ(window.bottom, 20);
    EXPECT_EQ(platform::WhereX(), 1);
    // The cursor ends at the start of the row below the question, ready for the next line of
    // output.
    EXPECT_EQ(platform::WhereY(), row + 1);
    EXPECT_EQ(fixture.spoken.front(), question);
}

// No keys are pushed, as none should be read. Silence stands for the absence of a window, since
// the question and the items would have been spoken.
TEST_F(RunOptionTest, FixedNumbersOpenNoWindow) {
    for (const auto& [driver, option] :
         {std::pair{"KEYNOTVC", 'l'}, {"AUDIOLOG", 'x'}, {"MELO_P8M", '1'}, {"INFOVOX", '1'}}) {
        EXPECT_EQ(tmbinstall::ChooseRunOption(fixture.state, driver), option) << driver;
    }
    EXPECT_TRUE(fixture.spoken.empty());
}

} // namespace
