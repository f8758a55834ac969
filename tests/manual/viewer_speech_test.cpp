// What tmbdoc speaks, through the speech driver stand-in and its transcript:
// the first page at the start, a cut-off before the answer to every accepted
// key, whole pages when paging, single lines for moves of the cursor and
// scrolls, the key hints and the messages; nothing for a refused key.
#include "tests/manual/doc_run.h"
#include "tests/support/speech_driver.h"

namespace manual_test {
namespace {

const std::string cut = testsupport::SpeechDriver::cutOffMark;

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ViewerSpeech : public ::testing::Test {
  protected:
    // Runs tmbdoc with the keys (and a last Escape), and gives what was
    // spoken after the start, each key's answer after its cut-off.
    std::vector<std::string> Run(const ManualFiles& files, const std::string& keys,
                                 const std::vector<std::string>& args = {}) {
        EXPECT_TRUE(driver.Running()) << "the speech driver stand-in did not start";
        WriteManual(dir.path(), files);
        run = RunDoc(dir, args, keys, driver.Env());
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        return driver.Spoken();
    }
    // What the start spoke is taken off the front.
    std::vector<std::string> AfterStart(std::vector<std::string> spoken, std::size_t start = 24) {
        EXPECT_GE(spoken.size(), start);
        return std::vector<std::string>(spoken.begin() + static_cast<long>(start), spoken.end());
    }

    testsupport::SpeechDriver driver;
    testsupport::TempDir dir;
    DocRun run;
};

std::vector<std::string> Lines(int from, int to) {
    return NumberedLines("C", to - from + 1, from);
}

TEST_F(ViewerSpeech, StartSpeaksAll24RowsThenEscapeCutsOff) {
    std::vector<std::string> first = Lines(1, 10);
    first.resize(24);
    EXPECT_EQ(Run({{"timbral0.txt", NumberedContents(10)}}, escape),
              first + std::vector<std::string>{cut});
}

TEST_F(ViewerSpeech, CursorMovesSpeakTheLineUnderTheCursor) {
    const ManualFiles files = {{"timbral0.txt", NumberedContents(60)}};
    std::vector<std::string> want;
    for (int i = 2; i <= 11; ++i)
        want.insert(want.end(), {cut, "C" + std::to_string(i)});
    want.push_back(cut);
    // The tenth Down starts on row 10.
    EXPECT_EQ(AfterStart(Run(files, Times(10, down) + escape)), want);
}

TEST_F(ViewerSpeech, ScrollingByOneLineSpeaksOnlyTheNewLine) {
    const ManualFiles files = {{"timbral0.txt", NumberedContents(60)}};
    const std::vector<std::string> spoken = AfterStart(Run(files, Times(24, down) + up + escape));
    // Down on row 24 (the 24th Down), then Up on row 23: one line each.
    ASSERT_EQ(spoken.size(), 2u * 25 + 1);
    EXPECT_EQ(std::vector<std::string>(spoken.end() - 5, spoken.end()),
              (std::vector<std::string>{cut, "C25", cut, "C24", cut}));
}

TEST_F(ViewerSpeech, PagingSpeaksEveryLineThatComesIntoView) {
    const ManualFiles files = {{"timbral0.txt", NumberedContents(30)}};
    const std::vector<std::string> want = std::vector<std::string>{cut} + Lines(25, 30) +
                                          std::vector<std::string>{cut} + Lines(1, 24) +
                                          std::vector<std::string>{cut, "C30", cut, "C1", cut};
    EXPECT_EQ(AfterStart(Run(files, pageDown + pageUp + end + home + escape)), want);
}

TEST_F(ViewerSpeech, RefusedKeysSpeakNothingRefusedMovesOnlyCutOff) {
    const ManualFiles files = {{"timbral0.txt", NumberedContents(30)}};
    const std::vector<std::string> three = {cut, cut, cut};
    EXPECT_EQ(AfterStart(Run(files, "x" + f2 + up + home + escape)), three);
    EXPECT_EQ(run.Bells(), 4);
}

TEST_F(ViewerSpeech, KeyHintsSpokenOnF1) {
    const ManualFiles files = {{"timbral0.txt", NumberedContents(30)}};
    const std::string hints =
        "TAB=Next\u2502UAR/DAR=Line\u2502PGUP/PGDN=Screen\u2502HOM/END=Contents\u2502cR=Text"
        "\u2502ESC=Exit";
    EXPECT_EQ(AfterStart(Run(files, f1 + down + escape)),
              (std::vector<std::string>{cut, hints, cut, "C2", cut}));
}

TEST_F(ViewerSpeech, ChapterOpenedReadAndLeft) {
    const ManualFiles files = {
        {"timbral0.txt", {"T", "", "CHAPTER I", "  L3"}},
        {"timbral1.txt", {"chapter i", "L2", "L3", "L4"}},
    };
    const std::vector<std::string> spoken =
        AfterStart(Run(files, Times(3, down) + enter + down + end + tab + home + escape + escape));
    const std::vector<std::string> want = {cut, "",          cut,  "CHAPTER I",
                                           cut, "  L3",            // the cursor to line 4
                                           cut, "L3",        "L4", // Enter: the page from L3
                                           cut, "L4",              // Down
                                           cut,                    // End on the last line: the bell
                                           cut,                    // Tab in the text view: the bell
                                           cut, "chapter i",       // Home
                                           cut, "  L3",            // Esc: the contents line
                                           cut};
    EXPECT_EQ(spoken, want);
    EXPECT_EQ(run.Bells(), 2);
}

TEST_F(ViewerSpeech, MessagesAreSpoken) {
    const std::vector<std::string> message = {"file DOC\\x5CTIMBRAL0.TXT not found..."};
    EXPECT_EQ(Run({}, "", {"doc"}), message);
}

TEST_F(ViewerSpeech, MissingChapterFileOnEnter) {
    const ManualFiles files = {{"timbral0.txt", {"T", "CHAPTER I"}}};
    const std::vector<std::string> want = {cut, "CHAPTER I", cut, "file timbral1.txt not found ",
                                           cut};
    EXPECT_EQ(AfterStart(Run(files, down + enter + escape)), want);
}

TEST_F(ViewerSpeech, LettersOfCodePage850ReachTheEngineAsUnicode) {
    const ManualFiles files = {{"timbral0.txt", {"caf\x82 \x85 l'\x82t\x82 \xB3"}}};
    EXPECT_EQ(Run(files, escape).at(0), "caf\u00e9 \u00e0 l'\u00e9t\u00e9 \u2502");
}

} // namespace
} // namespace manual_test
