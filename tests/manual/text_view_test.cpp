// The text view through the real binary, headless, in both memory modes: a
// chapter opened from the contents, moves that never leave its file, the
// way back to the contents, and the refusals.
#include "tests/manual/doc_run.h"

namespace manual_test {
namespace {

// The modes: the default heap loads the whole manual, 612000 bytes one
// chapter at a time.
struct Mode {
    const char* name;
    std::map<std::string, std::string> env;
    bool whole;
};

const Mode modes[] = {{"WholeManual", {}, true},
                      {"OnDemand", {{"TIMBRALE_HEAP", "612000"}}, false}};

class TextView : public ::testing::TestWithParam<Mode> {
  protected:
    DocRun Run(const ManualFiles& files, const std::string& keys,
               const std::vector<std::string>& args = {}) {
        WriteManual(dir.path(), files);
        return RunDoc(dir, args, keys + escape + escape, GetParam().env);
    }
    // The bells of the whole-manual load: one for each chapter file missing.
    int StartBells(int present) const { return GetParam().whole ? 20 - present : 0; }
    testsupport::TempDir dir;
};

// Contents: a title, chapter I (heading on line 3, entries on 4 and 5) and
// chapter II (heading on line 7).
const std::vector<std::string> contents = {"THE MANUAL", "", "CHAPTER I",  "  L4",
                                           "  L7",       "", "CHAPTER II", "  M2"};

std::vector<std::string> ChapterOne(int n) {
    auto lines = NumberedLines("L", n);
    lines[0] = "chapter i";
    return lines;
}
std::vector<std::string> ChapterTwo() {
    return {"Chapter II", "M2", "M3"};
}

std::vector<std::string> From(const std::vector<std::string>& lines, int first, int count = 24) {
    const auto begin = lines.begin() + (first - 1);
    const auto stop = lines.begin() + std::min<long>(first - 1 + count, long(lines.size()));
    return std::vector<std::string>(begin, stop);
}

TEST_P(TextView, ChapterOfTenLinesWithEndDownUp) {
    const auto one = ChapterOne(10);
    const DocRun run =
        Run({{"timbral0.txt", contents}, {"timbral1.txt", one}, {"timbral2.txt", ChapterTwo()}},
            down + down + enter + end + down + home + up);
    EXPECT_EQ(run.startBells, StartBells(2));
    // Enter on the heading: the chapter from its first line, its ten lines
    // only, although chapter II follows in memory.
    EXPECT_EQ(Row(run.Read(4), 1), Title(false, 1));
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf(one));
    EXPECT_EQ(Row(run.Read(5), 1), Title(false, 10));
    EXPECT_EQ(TextArea(run.Read(5)), AreaOf(one));
    EXPECT_EQ(run.Read(5).bells, 1) << "Down on the last line of the chapter";
    EXPECT_EQ(Row(run.Read(6), 1), Title(false, 10));
    EXPECT_EQ(Row(run.Read(7), 1), Title(false, 1));
    EXPECT_EQ(run.Read(7).bells, 1) << "Up on the first line of the chapter";
    // Esc: the contents page from which the chapter was opened, the cursor on
    // its row.
    EXPECT_EQ(Row(run.Read(9), 1), Title(true, 3));
    EXPECT_EQ(TextArea(run.Read(9)), AreaOf(contents));
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
}

TEST_P(TextView, EntryOpensAtItsSectionAndEscapeRestoresThePage) {
    const auto one = ChapterOne(60);
    std::vector<std::string> longContents(40);
    longContents[0] = "T";
    longContents[2] = "CHAPTER I";
    longContents[29] = "  L4";
    longContents[30] = "  L50";
    const DocRun run = Run({{"timbral0.txt", longContents}, {"timbral1.txt", one}},
                           end + Times(9, up) + enter + up + pageDown + escape + down);
    // End leaves line 40 on row 24; nine lines up is line 31 on row 15.
    EXPECT_EQ(Row(run.Read(11), 1), Title(true, 31));
    EXPECT_EQ(Row(run.Read(12), 1), Title(false, 50));
    EXPECT_EQ(TextArea(run.Read(12)), AreaOf(From(one, 50)));
    // Up on row 1 brings the line above in at the top.
    EXPECT_EQ(Row(run.Read(13), 1), Title(false, 49));
    EXPECT_EQ(TextArea(run.Read(13)), AreaOf(From(one, 49)));
    // PgDn from row 1 moves by up to 24 lines, stopping at the last line.
    EXPECT_EQ(Row(run.Read(14), 1), Title(false, 60));
    EXPECT_EQ(TextArea(run.Read(14)), AreaOf({"L60"}));
    EXPECT_EQ(Row(run.Read(15), 1), Title(true, 31));
    EXPECT_EQ(TextArea(run.Read(15)), AreaOf(From(longContents, 17)));
    EXPECT_EQ(Row(run.Read(16), 1), Title(true, 32));
}

TEST_P(TextView, PagesAndLinesOfALongChapter) {
    const auto one = ChapterOne(60);
    const DocRun run = Run({{"timbral0.txt", contents}, {"timbral1.txt", one}},
                           down + down + enter + Times(23, down) + down + Times(4, up) + pageDown +
                               pageUp + end + pageUp + pageDown + tab + enter);
    EXPECT_EQ(Row(run.Read(27), 1), Title(false, 24));
    EXPECT_EQ(TextArea(run.Read(27)), AreaOf(one));
    // Down on row 24 scrolls by one line.
    EXPECT_EQ(Row(run.Read(28), 1), Title(false, 25));
    EXPECT_EQ(TextArea(run.Read(28)), AreaOf(From(one, 2)));
    EXPECT_EQ(Row(run.Read(32), 1), Title(false, 21));
    // PgDn from row 20: the line after the page's last row.
    EXPECT_EQ(Row(run.Read(33), 1), Title(false, 26));
    EXPECT_EQ(TextArea(run.Read(33)), AreaOf(From(one, 26)));
    // PgUp from row 1: 24 lines above, at most to the first line.
    EXPECT_EQ(Row(run.Read(34), 1), Title(false, 2));
    EXPECT_EQ(Row(run.Read(35), 1), Title(false, 60));
    EXPECT_EQ(TextArea(run.Read(35)), AreaOf(From(one, 37)));
    // PgUp from row 24: (24 - 1) + 24 lines back.
    EXPECT_EQ(Row(run.Read(36), 1), Title(false, 13));
    EXPECT_EQ(Row(run.Read(37), 1), Title(false, 37));
    EXPECT_EQ(run.Read(37).bells, 1) << "Tab in the text view";
    EXPECT_EQ(run.Read(38).bells, 1) << "Enter in the text view";
    EXPECT_EQ(Row(run.Read(39), 1), Title(false, 37));
}

TEST_P(TextView, HintsOfTheTextView) {
    const DocRun run = Run({{"timbral0.txt", contents}, {"timbral1.txt", ChapterOne(10)}},
                           down + down + enter + f1 + down);
    const auto wait = std::find_if(run.steps.begin(), run.steps.end(),
                                   [](const Step& s) { return s.key.empty(); });
    ASSERT_NE(wait, run.steps.end());
    EXPECT_EQ(Row(*wait, 1), textHintsRow);
    EXPECT_EQ(TextArea(*wait), AreaOf(ChapterOne(10)));
    EXPECT_EQ(Row(run.Read(6), 1), Title(false, 2));
}

TEST_P(TextView, MissingChapterFileSaysSoOnRowOne) {
    const DocRun run = Run({{"timbral0.txt", contents}, {"timbral1.txt", ChapterOne(10)}},
                           Times(6, down) + enter + down);
    EXPECT_EQ(run.startBells, StartBells(1));
    const auto wait = std::find_if(run.steps.begin(), run.steps.end(),
                                   [](const Step& s) { return s.key.empty(); });
    ASSERT_NE(wait, run.steps.end());
    EXPECT_EQ(Row(*wait, 1), "file timbral2.txt not found");
    EXPECT_EQ(TextArea(*wait), AreaOf(contents));
    // The waiting key is carried out; the title is back.
    EXPECT_EQ(Row(run.Read(9), 1), Title(true, 8));
    EXPECT_EQ(run.Read(8).bells, 0);
}

TEST_P(TextView, UnlinkedEntryRings) {
    const DocRun run = Run({{"timbral0.txt", contents},
                            {"timbral1.txt", {"chapter i", "L7", "L4"}},
                            {"timbral2.txt", ChapterTwo()}},
                           Times(4, down) + enter + Times(3, down) + enter);
    // "L4" is linked; "L7" came before it in the file and stays unlinked.
    EXPECT_EQ(Row(run.Read(6), 1), Title(true, 5));
    EXPECT_EQ(run.Read(5).bells, 1);
    // Chapter II: in whole-manual mode the unmatched L7 held up its link.
    EXPECT_EQ(run.Read(9).bells, GetParam().whole ? 1 : 0);
}

TEST_P(TextView, ChapterOfOneLineRefusesEveryMove) {
    const DocRun run = Run({{"timbral0.txt", contents}, {"timbral1.txt", {"chapter i"}}},
                           down + down + enter + up + down + pageUp + pageDown + home + end);
    EXPECT_EQ(TextArea(run.Read(4)), AreaOf({"chapter i"}));
    for (int n = 4; n <= 9; ++n)
        EXPECT_EQ(run.Read(n).bells, 1) << "key " << n;
}

TEST_P(TextView, TwoArgumentsReadTheCurrentDirectory) {
    const DocRun run = Run({{"timbral0.txt", contents}}, "", {"one", "two"});
    EXPECT_EQ(Row(run.Read(1), 1), Title(true, 1));
    EXPECT_EQ(TextArea(run.Read(1)), AreaOf(contents));
}

INSTANTIATE_TEST_SUITE_P(Manual, TextView, ::testing::ValuesIn(modes),
                         [](const auto& test) { return std::string(test.param.name); });

class LoadLimits : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
};

// The number of lines held, seen as the last line number of a chapter longer
// than memory allows.
TEST_F(LoadLimits, LinesHeldAtTheLimitsOfMemory) {
    auto one = NumberedLines("L", 70000);
    one[0] = "chapter i";
    WriteManual(dir.path(), {{"timbral0.txt", contents}, {"timbral1.txt", one}});
    const struct {
        const char* heap;
        int lastLine;
    } cases[] = {{nullptr, 65534}, {"612001", 5999}, {"612000", 5999}, {"6684672", 65534}};
    for (const auto& c : cases) {
        std::map<std::string, std::string> env;
        if (c.heap)
            env["TIMBRALE_HEAP"] = c.heap;
        const DocRun run = RunDoc(dir, {}, down + down + enter + end + escape + escape, env);
        EXPECT_EQ(Row(run.Read(5), 1), Title(false, c.lastLine)) << (c.heap ? c.heap : "default");
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    }
}

// On demand, the pass for chapter I links chapter II's entries to its own
// lines; once chapter II is loaded in its place, the entry its file lacks is
// refused, and the lines released before are never shown.
TEST_F(LoadLimits, OnDemandEntryUnlinkedByItsOwnFileRings) {
    WriteManual(dir.path(), {{"timbral0.txt", contents},
                             {"timbral1.txt", {"chapter i", "L4", "L7", "CHAPTER II", "M2"}},
                             {"timbral2.txt", {"Chapter II", "other"}}});
    const DocRun run =
        RunDoc(dir, {}, down + down + enter + escape + Times(5, down) + enter + escape + escape,
               {{"TIMBRALE_HEAP", "612000"}});
    EXPECT_EQ(Row(run.Read(10), 1), Title(true, 8));
    EXPECT_EQ(run.Read(10).bells, 1);
    EXPECT_EQ(Row(run.Read(11), 1), Title(true, 8));
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
}

} // namespace
} // namespace manual_test
