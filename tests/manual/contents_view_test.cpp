// The contents view through the real binary, headless: the title, the pages,
// the moves of the cursor and their bells, Tab and Enter.
#include "tests/manual/doc_run.h"

namespace manual_test {
namespace {

// Each test writes a manual into its own temporary directory, runs the program once with all its
// keys, and then compares the logged screens. Read(n) holds the screen before key n together with
// the bells that answered key n, so what key n did to the page is seen in Read(n + 1).
class ContentsView : public ::testing::Test {
  protected:
    // A manual whose contents are the lines given; no chapter files.
    DocRun Run(const std::vector<std::string>& lines, const std::string& keys) {
        WriteManual(dir.path(), {{"timbral0.txt", lines}});
        // The added Esc ends the run and also gives one more read, which shows the screen after
        // the last key of the test.
        return RunDoc(dir, {}, keys + escape);
    }
    // The argument first counts from 1 and may be at most one past the last line: From(lines, 25)
    // begins with C25. AreaOf later cuts the result to one page.
    static std::vector<std::string> From(const std::vector<std::string>& lines, int first) {
        return std::vector<std::string>(lines.begin() + (first - 1), lines.end());
    }
    testsupport::TempDir dir;
};

TEST_F(ContentsView, StartShowsTheTitleAndTheFirst24Lines) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, "");
    ASSERT_EQ(run.reads.size(), 1u);
    EXPECT_EQ(Row(run.Read(1), 1), Title(true, 1));
    EXPECT_EQ(TextArea(run.Read(1)), AreaOf(lines));
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    // Esc ends the viewer and clears the screen.
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(Row(run.steps.back(), r), "");
    EXPECT_EQ(run.Bells(), 0);
}

TEST_F(ContentsView, DownOnRowTenMovesTheCursorOnly) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, Times(10, down));
    EXPECT_EQ(Row(run.Read(10), 1), Title(true, 10));
    EXPECT_EQ(Row(run.Read(11), 1), Title(true, 11));
    EXPECT_EQ(TextArea(run.Read(11)), AreaOf(lines));
    EXPECT_EQ(run.Bells(), 0);
}

TEST_F(ContentsView, DownOnRow24ScrollsByOneLine) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, Times(24, down));
    EXPECT_EQ(TextArea(run.Read(24)), AreaOf(lines));
    EXPECT_EQ(Row(run.Read(25), 1), Title(true, 25));
    EXPECT_EQ(TextArea(run.Read(25)), AreaOf(From(lines, 2)));
}

TEST_F(ContentsView, UpOnRowOneScrollsBackAndRingsOnLineOne) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, pageDown + up + home + up);
    EXPECT_EQ(TextArea(run.Read(2)), AreaOf(From(lines, 25)));
    EXPECT_EQ(Row(run.Read(3), 1), Title(true, 24));
    EXPECT_EQ(TextArea(run.Read(3)), AreaOf(From(lines, 24)));
    EXPECT_EQ(run.Read(3).bells, 0);
    EXPECT_EQ(run.Read(4).bells, 1);
    EXPECT_EQ(Row(run.Read(5), 1), Title(true, 1));
}

TEST_F(ContentsView, PageDownFromRowFive) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, Times(4, down) + pageDown);
    EXPECT_EQ(Row(run.Read(6), 1), Title(true, 25));
    EXPECT_EQ(TextArea(run.Read(6)), AreaOf(From(lines, 25)));
}

TEST_F(ContentsView, PageDownToTheEndStartsWithTheLastLine) {
    const auto lines = NumberedContents(30);
    const DocRun run = Run(lines, pageDown + pageDown + pageDown);
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 25));
    EXPECT_EQ(Row(run.Read(3), 1), Title(true, 30));
    EXPECT_EQ(TextArea(run.Read(3)), AreaOf({"C30"}));
    EXPECT_EQ(run.Read(3).bells, 1);
}

TEST_F(ContentsView, PageUpNearTheTopLandsOnLineOne) {
    const auto lines = NumberedContents(60);
    // The first PageUp still has two lines to go, from 3 to 1, and is silent; the second cannot
    // move and rings.
    const DocRun run = Run(lines, down + down + pageUp + pageUp);
    EXPECT_EQ(Row(run.Read(4), 1), Title(true, 1));
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf(lines));
    EXPECT_EQ(run.Read(3).bells, 0);
    EXPECT_EQ(run.Read(4).bells, 1);
}

TEST_F(ContentsView, PageUpStarts24LinesAboveThePage) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, pageDown + pageDown + Times(3, down) + pageUp);
    EXPECT_EQ(Row(run.Read(6), 1), Title(true, 52));
    EXPECT_EQ(Row(run.Read(7), 1), Title(true, 25));
    EXPECT_EQ(TextArea(run.Read(7)), AreaOf(From(lines, 25)));
}

TEST_F(ContentsView, EndAndHome) {
    const auto lines = NumberedContents(60);
    const DocRun run = Run(lines, end + end + home + home);
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 60));
    EXPECT_EQ(TextArea(run.Read(2)), AreaOf(From(lines, 37)));
    EXPECT_EQ(run.Read(2).bells, 1);
    EXPECT_EQ(Row(run.Read(4), 1), Title(true, 1));
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf(lines));
    EXPECT_EQ(run.Read(4).bells, 1);
}

TEST_F(ContentsView, EndWithFewerThan24Lines) {
    const auto lines = NumberedContents(10);
    const DocRun run = Run(lines, end + down + up);
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 10));
    EXPECT_EQ(TextArea(run.Read(2)), AreaOf(lines));
    EXPECT_EQ(run.Read(2).bells, 1);
    // The cursor stood on row 10: Up moves it to line 9 without a scroll.
    EXPECT_EQ(Row(run.Read(4), 1), Title(true, 9));
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf(lines));
}

std::map<int, std::string> TwentyHeadings() {
    const char* names[] = {"CHAPTER I", "CHAPTER II", "CHAPTER III", "CHAPTER IV",
                           "CHAPTER V", "CHAPTER VI", "CHAPTER VII", "CHAPTER VIII",
                           "ANNEX A",   "ANNEX B",    "ANNEX C",     "ANNEX D"};
    const char* drivers[] = {"5", "12", "4", "16", "8", "17", "15", "18"};
    std::map<int, std::string> headings;
    int line = 3;
    for (const char* name : names) {
        headings[line] = name;
        line += 3;
    }
    for (const char* number : drivers) {
        headings[line] = std::string("SYNTHESIZER DRIVER NUMBER ") + number;
        line += 3;
    }
    return headings;
}

TEST_F(ContentsView, TabGoesToTheNextHeading) {
    const auto lines = NumberedContents(70, TwentyHeadings());
    const DocRun run = Run(lines, tab + down + tab + end + Times(13, up) + tab + tab);
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 3));
    EXPECT_EQ(TextArea(run.Read(2)), AreaOf(From(lines, 3)));
    EXPECT_EQ(Row(run.Read(4), 1), Title(true, 6));
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf(From(lines, 6)));
    // From line 57, above the last heading (line 60), to it; from it, the bell.
    EXPECT_EQ(Row(run.Read(18), 1), Title(true, 57));
    EXPECT_EQ(Row(run.Read(19), 1), Title(true, 60));
    EXPECT_EQ(TextArea(run.Read(19)), AreaOf(From(lines, 60)));
    EXPECT_EQ(run.Read(18).bells, 0);
    EXPECT_EQ(run.Read(19).bells, 1);
    EXPECT_EQ(Row(run.Read(20), 1), Title(true, 60));
}

TEST_F(ContentsView, TabRingsWithFewerThanTwentyHeadings) {
    const auto lines = NumberedContents(30, {{3, "CHAPTER I"}, {10, "CHAPTER II"}});
    const DocRun run = Run(lines, tab);
    EXPECT_EQ(run.Read(2).screen, run.Read(1).screen);
    EXPECT_EQ(run.Read(1).bells, 1);
}

TEST_F(ContentsView, EnterOnAnEmptyLineOrBeforeTheFirstHeadingRings) {
    const auto lines = NumberedContents(10, {{2, ""}, {3, "CHAPTER I"}});
    const DocRun run = Run(lines, enter + down + enter);
    EXPECT_EQ(run.Read(1).bells, 1);
    EXPECT_EQ(run.Read(3).bells, 1);
    EXPECT_EQ(Row(run.Read(3), 1), Title(true, 2));
}

TEST_F(ContentsView, UnknownKeysRingAndChangeNothing) {
    const auto lines = NumberedContents(30);
    // The extended key is two bytes but one read, so the four refused keys are reads 1 to 4, and
    // the move made by Down, read 5, shows in Read(6).
    const DocRun run = Run(lines, "a" + Extended(0x4B) + f2 + " " + down);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(run.Read(n).bells, 1) << "key " << n;
        EXPECT_EQ(run.Read(n + 1).screen, run.Read(1).screen) << "key " << n;
    }
    EXPECT_EQ(Row(run.Read(6), 1), Title(true, 2));
}

TEST_F(ContentsView, HintsOnF1UntilTheNextKeyWhichIsCarriedOut) {
    const auto lines = NumberedContents(30);
    const DocRun run = Run(lines, f1 + down);
    // The wait for a key shows the hints on row 1, the page below it.
    ASSERT_GE(run.steps.size(), 3u);
    // A wait has an empty key and is left out of reads, so the hints are looked up in steps, and
    // Read(2) is already the screen before Down.
    EXPECT_EQ(run.steps[1].key, "");
    EXPECT_EQ(Row(run.steps[1], 1), contentsHintsRow);
    EXPECT_EQ(TextArea(run.steps[1]), AreaOf(lines));
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 1));
    EXPECT_EQ(Row(run.Read(3), 1), Title(true, 2));
    EXPECT_EQ(run.Bells(), 0);
}

TEST_F(ContentsView, ContentsOfMoreThan550LinesEndAtLine550) {
    const auto lines = NumberedContents(700);
    const DocRun run = Run(lines, end + down);
    EXPECT_EQ(Row(run.Read(2), 1), Title(true, 550));
    // The last page starts at 550 - 23 = 527.
    EXPECT_EQ(TextArea(run.Read(2)),
              AreaOf(From(std::vector<std::string>(lines.begin(), lines.begin() + 550), 527)));
    EXPECT_EQ(run.Read(2).bells, 1);
}

TEST_F(ContentsView, EmptyContentsRefusesEveryMove) {
    const DocRun run = Run({}, down + up + pageDown + pageUp + home + end + tab + enter);
    EXPECT_EQ(Row(run.Read(1), 1), Title(true, 1));
    EXPECT_EQ(TextArea(run.Read(1)), AreaOf({}));
    EXPECT_EQ(run.Bells(), 8);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
}

// A line of 80 characters on the bottom row, and control characters, leave
// the rows of the page where they are.
TEST_F(ContentsView, LongLinesAndControlCharactersKeepThePage) {
    auto lines = NumberedContents(30);
    lines[23] = std::string(80, 'x');
    lines[24] = std::string(80, 'y');
    lines[5] = "bell\x07 feed\n back\b";
    const DocRun run = Run(lines, Times(24, down));
    auto shown = lines;
    // Each control character must show as a glyph one column wide; a line feed carried out would
    // move the rows below it.
    shown[5] = "bell\u2022 feed\u25D9 back\u25D8";
    EXPECT_EQ(TextArea(run.Read(1)), AreaOf(shown));
    EXPECT_EQ(TextArea(run.Read(25)),
              AreaOf(std::vector<std::string>(shown.begin() + 1, shown.end())));
    EXPECT_EQ(run.Bells(), 0);
}

} // namespace
} // namespace manual_test
