// What tmbtexte speaks, through the speech driver stand-in and its
// transcript, with keys sent while it runs: the header and the first page at
// start, every later page after a cut-off, a key waiting that stops a page,
// the page number, single lines, the help page and the page entry.
#include "tests/support/session.h"
#include "tests/support/speech_driver.h"
#include "tests/textread/reader_run.h"

#include <gtest/gtest.h>

namespace textread_test {
namespace {

const std::string cut = testsupport::SpeechDriver::cutOffMark;

// The calls of the transcript as the texts spoken, a cut-off as <cut>.
std::vector<std::string> Spoken(const testsupport::SpeechDriver& driver) {
    return driver.Spoken();
}

std::vector<std::string> PageSpoken(int page) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 23; ++i)
        lines.push_back(Mark(page, i));
    return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ReaderSpeech : public ::testing::Test {
  protected:
    // Starts the reader on a text and waits for its first key read; what it
    // spoke up to then ("Loading the file!!!", the header, the first page) is
    // kept apart.
    void Start(const std::string& text) {
        ASSERT_TRUE(driver.Running()) << "the speech driver stand-in did not start";
        testsupport::WriteBytes(dir / "TEXT.TXT", text);
        testsupport::RunOptions options;
        options.workDir = dir.path();
        options.env = driver.Env();
        session = std::make_unique<testsupport::Session>(
            ReaderProgram(), std::vector<std::string>{"TEXT.TXT"}, options);
        ASSERT_TRUE(session->WaitForKeyReads(1));
        atStart = Spoken(driver);
    }
    // Sends keys and waits for the key read that follows them; returns what
    // was spoken meanwhile.
    std::vector<std::string> Keys(const std::string& keys, int readsAfter) {
        const std::size_t before = Spoken(driver).size();
        session->Send(keys);
        EXPECT_TRUE(session->WaitForKeyReads(readsAfter)) << "key read " << readsAfter;
        std::vector<std::string> spoken = Spoken(driver);
        return {spoken.begin() + static_cast<long>(std::min(before, spoken.size())), spoken.end()};
    }
    std::vector<Step> Steps() const { return ParseConsoleLog(session->Log()); }

    testsupport::SpeechDriver driver;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::Session> session;
    std::vector<std::string> atStart;
};

TEST_F(ReaderSpeech, HeaderThenFirstPageWithoutCutOffThenEscape) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(3)));
    ASSERT_EQ(atStart.size(), 26u);
    EXPECT_EQ(atStart[0], "Loading the file!!!");
    atStart.erase(atStart.begin());
    EXPECT_TRUE(atStart[0].starts_with("TEXT.TXT, " + std::to_string(MarkedText(3).size()) + ", "))
        << atStart[0];
    EXPECT_TRUE(atStart[0].ends_with("; ")) << atStart[0];
    EXPECT_EQ(atStart[1], "Number of pages: 3;");
    EXPECT_EQ(std::vector<std::string>(atStart.begin() + 2, atStart.end()), PageSpoken(1));
    session->Send(escape);
    const testsupport::RunResult result = session->Finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Spoken(driver).back(), cut);
    EXPECT_EQ(Spoken(driver).size(), 27u);
}

// The header as spoken is the header as written, in two calls.
TEST_F(ReaderSpeech, HeaderSpokenAsRowOneShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(2)));
    const std::string row = Row(Steps().at(0), 1);
    ASSERT_EQ(atStart.size(), 26u);
    const std::string spoken = atStart[1] + atStart[2];
    ASSERT_LT(spoken.size(), 68u);
    EXPECT_EQ(row.substr(0, spoken.size()), spoken);
    EXPECT_EQ(row.substr(spoken.size(), 68 - spoken.size()), std::string(68 - spoken.size(), ' '));
}

TEST_F(ReaderSpeech, FailuresAreSpokenThenWritten) {
    ASSERT_TRUE(driver.Running());
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {{{}, "Type in an ASCII file name..."},
                 {{"a.txt", "b.txt"}, "Type in an ASCII file name..."},
                 {{"readme.txt"}, "file README.TXT not found..."}};
    std::size_t before = 0;
    for (const auto& c : cases) {
        testsupport::RunOptions options;
        options.workDir = dir.path();
        options.env = driver.Env();
        const testsupport::RunResult result =
            testsupport::RunBinary(ReaderProgram(), c.args, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with(c.message)) << result.out;
        const std::vector<std::string> spoken = Spoken(driver);
        EXPECT_EQ(
            std::vector<std::string>(spoken.begin() + static_cast<long>(before), spoken.end()),
            std::vector<std::string>{c.message});
        before = spoken.size();
    }
}

TEST_F(ReaderSpeech, EveryLaterPageAfterACutOff) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(3)));
    EXPECT_EQ(Keys(pageDown, 2), std::vector<std::string>{cut} + PageSpoken(2));
    EXPECT_EQ(Keys(end, 3), std::vector<std::string>{cut} + PageSpoken(3));
    EXPECT_EQ(Keys(home, 4), std::vector<std::string>{cut} + PageSpoken(1));
    EXPECT_EQ(Keys(" ", 5), std::vector<std::string>{cut} + PageSpoken(1));
    // A refused key beeps and leaves the speech alone.
    EXPECT_EQ(Keys(pageUp, 6), std::vector<std::string>{});
}

TEST_F(ReaderSpeech, KeyWaitingStopsThePageBeforeItsNextLine) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(3)));
    // The second PgDn waits while page 2 is shown: not one of its lines is
    // sent, and page 3 is read in full.
    EXPECT_EQ(Keys(pageDown + pageDown, 3), (std::vector<std::string>{cut, cut} + PageSpoken(3)));
    const std::vector<Step> steps = Steps();
    EXPECT_TRUE(Row(steps.at(2), 1).ends_with(Indicator(3)));
}

TEST_F(ReaderSpeech, EscapeDuringSpeechCutsOffAndClearsTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(3)));
    session->Send(pageDown + escape);
    const testsupport::RunResult result = session->Finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> spoken = Spoken(driver);
    EXPECT_EQ(
        std::vector<std::string>(spoken.begin() + static_cast<long>(atStart.size()), spoken.end()),
        (std::vector<std::string>{cut, cut}));
    const std::vector<Step> steps = Steps();
    ASSERT_FALSE(steps.empty());
    for (const std::string& row : steps.back().screen)
        EXPECT_EQ(row, "");
}

TEST_F(ReaderSpeech, TabSpeaksThePageNumberWithoutWritingIt) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(12)));
    Keys(end, 2);
    EXPECT_EQ(Keys(tab, 3), (std::vector<std::string>{cut, "Number of the page:    12"}));
    Keys(home, 4);
    EXPECT_EQ(Keys(tab, 5), (std::vector<std::string>{cut, "Number of the page:     1"}));
    const std::vector<Step> steps = Steps();
    EXPECT_EQ(steps.at(2).screen, steps.at(1).screen);
    EXPECT_EQ(steps.at(4).screen, steps.at(3).screen);
}

TEST_F(ReaderSpeech, LinesByTwoDigits) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(2)));
    Keys(pageDown, 2);
    EXPECT_EQ(Keys("15", 4), (std::vector<std::string>{cut, Mark(2, 15)}));
    EXPECT_EQ(Keys("24", 6), std::vector<std::string>{});
    EXPECT_EQ(Keys("00", 8), std::vector<std::string>{});
    EXPECT_EQ(Keys("09", 10), (std::vector<std::string>{cut, Mark(2, 9)}));
    EXPECT_EQ(Keys("01", 12), (std::vector<std::string>{cut, Mark(2, 1)}));
    EXPECT_EQ(Keys("23", 14), (std::vector<std::string>{cut, Mark(2, 23)}));
    const std::vector<Step> steps = Steps();
    for (std::size_t i = 2; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].screen, steps[1].screen) << "key read " << i + 1;
    EXPECT_EQ(steps.at(4).bells, 1);
    EXPECT_EQ(steps.at(6).bells, 1);
}

// The line number is the first digit's value times ten plus the code of the
// next key less 30h, in 8 bits: a key that is no digit still makes a number,
// and the line is spoken when it falls in 1 to 23.
TEST_F(ReaderSpeech, LineNumberOfAnyKeyAfterTheFirstDigit) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(1)));
    EXPECT_EQ(Keys("2/", 3), (std::vector<std::string>{cut, "P1L19"})); // 20 + 0FFh
    EXPECT_EQ(Keys("0:", 5), (std::vector<std::string>{cut, "P1L10"})); // 0 + 0Ah
    EXPECT_EQ(Keys("2)", 7), (std::vector<std::string>{cut, "P1L13"})); // 20 + 0F9h
    EXPECT_EQ(Keys("0A", 9), (std::vector<std::string>{cut, "P1L17"})); // 0 + 11h
    EXPECT_EQ(Keys("1!", 11), std::vector<std::string>{});              // 10 + 0F1h = 251
    EXPECT_EQ(Keys("1A", 13), std::vector<std::string>{});              // 27
    // Escape as the second key is only a wrong line number: a beep, and the
    // reader goes on.
    EXPECT_EQ(Keys("0" + escape, 15), std::vector<std::string>{});
    const std::vector<Step> steps = Steps();
    for (int read : {11, 13, 15})
        EXPECT_EQ(steps.at(static_cast<std::size_t>(read - 2)).bells, 1) << "key read " << read;
    for (int read : {3, 5, 7, 9})
        EXPECT_EQ(steps.at(static_cast<std::size_t>(read - 2)).bells, 0) << "key read " << read;
}

// An extended key is dispatched by its second code: Alt+B (00h 30h) and
// Alt+N (00h 31h) start a line number like 0 and 1, Alt+D (00h 20h) reads
// the page again like Space.
TEST_F(ReaderSpeech, ExtendedKeysActByTheirSecondCode) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(1)));
    EXPECT_EQ(Keys(Extended(0x30) + "5", 3), (std::vector<std::string>{cut, "P1L5"}));
    EXPECT_EQ(Keys(Extended(0x31) + "2", 5), (std::vector<std::string>{cut, "P1L12"}));
    EXPECT_EQ(Keys(Extended(0x20), 6), std::vector<std::string>{cut} + PageSpoken(1));
}

TEST_F(ReaderSpeech, HelpPageSpokenThenThePageAgain) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(2)));
    const std::vector<std::string> help = Keys(f1, 2);
    ASSERT_EQ(help.size(), 21u);
    EXPECT_EQ(help[0], cut);
    EXPECT_EQ(help[1], "");
    EXPECT_EQ(help[2], "                        Help menu");
    EXPECT_EQ(help[5], "F1 = this page.");
    EXPECT_EQ(help[20], "          Press a key...");
    EXPECT_EQ(Keys("k", 3), std::vector<std::string>{cut} + PageSpoken(1));
}

TEST_F(ReaderSpeech, PageEntrySpeaksOnlyItsPrompt) {
    ASSERT_NO_FATAL_FAILURE(Start(MarkedText(5)));
    EXPECT_EQ(Keys(enter, 2), (std::vector<std::string>{cut, "Page number ?"}));
    EXPECT_EQ(Keys("77\r", 5), std::vector<std::string>{});
    EXPECT_EQ(Keys("3\r", 7), std::vector<std::string>{cut} + PageSpoken(3));
}

TEST_F(ReaderSpeech, EmptyLinesAreSentAsEmptyTexts) {
    ASSERT_NO_FATAL_FAILURE(Start("A\r\n\r\nlast\r\n"));
    std::vector<std::string> page = {"A", "", "last"};
    page.resize(23);
    EXPECT_EQ(std::vector<std::string>(atStart.begin() + 3, atStart.end()), page);
    // One character goes as the driver's one-character call.
    EXPECT_EQ(driver.Calls().at(3), "00 00 A");
}

TEST_F(ReaderSpeech, TextWithoutPagesSpeaksItsHeaderOnly) {
    ASSERT_NO_FATAL_FAILURE(Start(""));
    EXPECT_EQ(atStart.size(), 3u);
    EXPECT_EQ(atStart.back(), "Number of pages: 0;");
    EXPECT_EQ(Keys(pageDown + " " + tab + enter, 5), std::vector<std::string>{});
}

} // namespace
} // namespace textread_test
