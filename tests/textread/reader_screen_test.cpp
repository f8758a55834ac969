// tmbtexte's start and failures: the messages of a wrong command line, the
// header, the layout of the screen, and what a text shows on it.
#include "tests/textread/reader_run.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sys/time.h>

#include "platform/dos_files.h"

namespace textread_test {
namespace {

const std::string statusLine =
    "<TMBTEXTE.exe>  (C) TIMBRALE 1994; Reading of ASCII files;            F1=Help";

// Sets a file's modification time, local time.
void Stamp(const std::filesystem::path& file, int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so March 1994 is stored as 94 and 2.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value makes mktime work out whether summer time applies on that date, so the hour
    // given is the local hour the header should show.
    tm.tm_isdst = -1;
    // utimes takes the access time first and the modification time second; both get the same whole
    // second.
    const timeval times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    // A failed ASSERT returns from Stamp only; the calling test is marked failed but goes on.
    ASSERT_EQ(utimes(file.c_str(), times), 0);
}

// Row 1: the header, then the page indicator from column 69.
std::string HeaderRow(const std::string& header, int page) {
    std::string row = header;
    // Pads to 68 columns so that the indicator starts in column 69. A header longer than that
    // would be cut here, so expected headers must fit.
    row.resize(68, ' ');
    return row + Indicator(page);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name when it
    // fails.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class Failure : public ::testing::TestWithParam<FailureCase> {};

// All cases share one directory setup. TEXT.TXT exists, so TwoArguments can fail only by the
// number of arguments. No keys are supplied, and the message must be on row 1 of the final screen
// with nothing under it.
TEST_P(Failure, IsSpokenAndWrittenAndEndsWithCodeZero) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", "A\r\n");
    // A real directory, so that "sub" names something that exists and must still be reported as
    // not found.
    std::filesystem::create_directory(dir / "SUB");
    const ReaderRun run = RunReader(dir, GetParam().args, "");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(Row(run.Last(), 1), GetParam().message);
    EXPECT_EQ(Row(run.Last(), 2), "");
}

// The messages give the name in upper case with its path kept, unlike the header of an opened
// text, which drops the path.
const FailureCase failureCases[] = {
    {"NoArgument", {}, "Type in an ASCII file name..."},
    {"TwoArguments", {"TEXT.TXT", "TEXT.TXT"}, "Type in an ASCII file name..."},
    {"MissingFile", {"readme.txt"}, "file README.TXT not found..."},
    {"MissingWithPath", {"sub\\x.txt"}, "file SUB\\X.TXT not found..."},
    {"Directory", {"sub"}, "file SUB not found..."},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, Failure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Normal, read-only and archive files are found; hidden and system files
// are not.
TEST(ReaderStart, FileAttributesThatAreFound) {
    const struct {
        std::uint8_t attributes;
        bool found;
    } cases[] = {{platform::attrHidden, false},
                 {platform::attrSystem, false},
                 {platform::attrReadOnly, true},
                 {platform::attrArchive, true}};
    for (const auto& c : cases) {
        // A new directory for each case keeps the attributes set in one from affecting the next.
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / "SECRET.TXT", "A\r\n");
        const auto previous = std::filesystem::current_path();
        // The attribute calls get a bare name, which is resolved against the current directory.
        // The old directory is restored before any skip or run, so later tests do not start in a
        // temporary one.
        std::filesystem::current_path(dir.path());
        const platform::DosError set = platform::SetFileAttributes("SECRET.TXT", c.attributes);
        std::uint8_t kept = 0;
        const platform::DosError read = platform::GetFileAttributes("SECRET.TXT", kept);
        std::filesystem::current_path(previous);
        // Reading the attribute back shows whether the file system really stored it; without that
        // the case would prove nothing. The skip returns from the whole test, so the cases after
        // it are not run either.
        if (set != platform::dosOk || read != platform::dosOk || kept != c.attributes)
            GTEST_SKIP() << "the file system keeps no attribute " << int(c.attributes);
        const ReaderRun run = RunReader(dir, {"secret.txt"}, escape);
        EXPECT_EQ(run.result.exitCode, 0);
        // A found file is checked on the first screen, before Escape clears it. For a file not
        // found the message is on the last screen.
        if (c.found)
            EXPECT_EQ(Row(run.steps.at(0), 2), "A") << "attributes " << int(c.attributes);
        else
            EXPECT_EQ(Row(run.Last(), 1), "file SECRET.TXT not found...")
                << "attributes " << int(c.attributes);
    }
}

// The pattern matches TEXT.TXT, so the "not found" message does not appear and the loading message
// is reached. The run then stops with a runtime error, which leaves that message on row 1.
TEST(ReaderStart, WildcardIsFoundButCannotBeOpened) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", "A\r\n");
    const ReaderRun run = RunReader(dir, {"*.TXT"}, escape);
    EXPECT_NE(run.result.exitCode, 0);
    EXPECT_NE(run.result.err.find("Runtime error"), std::string::npos) << run.result.err;
    EXPECT_EQ(Row(run.Last(), 1), "Loading the file!!!");
}

// 203 is the Turbo Pascal runtime error number for a heap overflow, passed on as the exit code.
TEST(ReaderStart, TooLittleMemoryForOnePageIsAHeapOverflow) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", "A\r\n");
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, escape, {{"TIMBRALE_HEAP", "100"}});
    EXPECT_EQ(run.result.exitCode, 203) << run.result.err;
}

TEST(ReaderScreen, HeaderPageLinesAndStatusLine) {
    testsupport::TempDir dir;
    std::string text;
    for (int i = 1; i <= 23; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text[0] = 'L';
    testsupport::WriteBytes(dir / "README.TXT", text);
    Stamp(dir / "README.TXT", 1994, 3, 7, 9, 5);
    const ReaderRun run = RunReader(dir, {"readme.txt"}, escape);
    // One key gives two steps: the screen before Escape and the one it leaves.
    ASSERT_EQ(run.steps.size(), 2u);
    const Step& first = run.steps[0];
    // Day comes before month, and neither date nor time has leading zeros: 7 March 1994, 09:05
    // reads "7/3/1994 | 9:5".
    EXPECT_EQ(Row(first, 1), HeaderRow("README.TXT, " + std::to_string(text.size()) +
                                           ", 7/3/1994 | 9:5; Number of pages: 1;",
                                       1));
    EXPECT_EQ(Row(first, 2), "Line 1");
    for (int i = 2; i <= 23; ++i)
        EXPECT_EQ(Row(first, i + 1), "line " + std::to_string(i));
    EXPECT_EQ(Row(first, 25), statusLine);
    // Escape leaves a clear screen and ends the program normally.
    EXPECT_EQ(run.result.exitCode, 0);
    for (const std::string& row : run.Last().screen)
        EXPECT_EQ(row, "");
}

TEST(ReaderScreen, AfternoonTimeAndTwoDigitDate) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "A.TXT", "x\r\n");
    Stamp(dir / "A.TXT", 2007, 11, 23, 14, 30);
    const ReaderRun run = RunReader(dir, {"A.TXT"}, escape);
    EXPECT_EQ(Row(run.steps.at(0), 1),
              HeaderRow("A.TXT, 3, 23/11/2007 | 14:30; Number of pages: 1;", 1));
}

// The header names the file as its directory entry holds it: upper case,
// without the path of the argument.
TEST(ReaderScreen, HeaderNameHasNoPath) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "SUB");
    testsupport::WriteBytes(dir / "SUB" / "NOTES.TXT", "one\r\ntwo\r\n");
    Stamp(dir / "SUB" / "NOTES.TXT", 1999, 12, 31, 23, 59);
    const ReaderRun run = RunReader(dir, {"sub\\notes.txt"}, escape);
    // Written out in full rather than through HeaderRow: the header takes 54 columns and 14 blanks
    // bring it to 68. The size is 10, two lines of three letters and CR LF.
    EXPECT_EQ(Row(run.steps.at(0), 1), "NOTES.TXT, 10, 31/12/1999 | 23:59; Number of pages: 1;"
                                       "              Page:     1");
    EXPECT_EQ(Row(run.steps.at(0), 3), "two");
}

TEST(ReaderScreen, CharactersShowAsTheirGlyphsAndNothingMoves) {
    testsupport::TempDir dir;
    // Accented letters of code page 850, a full row, and a bell, a backspace
    // and a lone LF inside lines, on the last row of the page too.
    std::string text = "\x82t\x82 \x85 la plage, \x87"
                       "a \x8A"
                       "tait\r\n";
    // A line of exactly 80 characters must take one row only; row 4 below checks that no empty row
    // follows it.
    text += std::string(80, '=') + "\r\n";
    // The literal is split because B and C are hex digits and would otherwise be read as part of
    // the escape before them.
    text += "A\x07"
            "B\x08"
            "C\nD\r\n";
    for (int i = 4; i <= 22; ++i)
        text += "\r\n";
    text += "LAST\n\n\nROW\r\n";
    testsupport::WriteBytes(dir / "T.TXT", text);
    const ReaderRun run = RunReader(dir, {"T.TXT"}, escape);
    const Step& first = run.steps.at(0);
    EXPECT_EQ(Row(first, 2), "\u00e9t\u00e9 \u00e0 la plage, \u00e7a \u00e8tait");
    EXPECT_EQ(Row(first, 3), std::string(80, '='));
    // The bell, backspace and LF bytes each take one cell as a glyph. The LF does not end the line
    // because the first line end of this text is a CR.
    EXPECT_EQ(Row(first, 4), "A\u2022B\u25d8C\u25d9D");
    EXPECT_EQ(Row(first, 24), "LAST\u25d9\u25d9\u25d9ROW");
    // If the LFs on row 24 moved the cursor, the screen could scroll; the status line and the
    // header still in place show that it did not.
    EXPECT_EQ(Row(first, 25), statusLine);
    EXPECT_EQ(Row(first, 1).substr(0, 6), "T.TXT,");
    EXPECT_EQ(first.bells, 0);
}

TEST(ReaderScreen, EmptyTextHasNoPageAndRefusesEveryKey) {
    // A file of no bytes, and one whose Ctrl-Z comes first. The second still shows its full size
    // of 6 in the header, though it has no page.
    for (const std::string& text : {std::string(), std::string("\x1A"
                                                               "ABC\r\n")}) {
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / "EMPTY.TXT", text);
        Stamp(dir / "EMPTY.TXT", 1994, 3, 7, 9, 5);
        const std::vector<std::string> refused = {home, end, pageUp, pageDown, enter,
                                                  " ",  tab, "1",    "5",      "q"};
        std::string keys;
        for (auto& key : refused)
            keys += key;
        keys += f1 + "x" + escape;
        const ReaderRun run = RunReader(dir, {"EMPTY.TXT"}, keys);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // Ten refused keys, F1, x and Escape are 13 reads, since an extended key counts as one;
        // the final screen makes 14 steps.
        ASSERT_EQ(run.steps.size(), refused.size() + 4);
        const Step& first = run.steps[0];
        // The row ends at the semicolon: with no page there is no page indicator.
        EXPECT_EQ(Row(first, 1), "EMPTY.TXT, " + std::to_string(text.size()) +
                                     ", 7/3/1994 | 9:5; Number of pages: 0;");
        for (int r = 2; r <= 24; ++r)
            EXPECT_EQ(Row(first, r), "");
        EXPECT_EQ(Row(first, 25), statusLine);
        for (std::size_t i = 0; i < refused.size(); ++i) {
            // Step i holds the beeps that answered key i, and step i + 1 the screen after it.
            // Return must not open the page entry, and "1" must beep at once instead of waiting
            // for a second digit.
            EXPECT_EQ(run.steps[i].bells, 1) << "key " << i;
            EXPECT_EQ(run.steps[i + 1].screen, first.screen) << "key " << i;
        }
        // F1 shows the help page; its key brings the empty page back.
        const Step& help = run.steps[refused.size() + 1];
        // The 33 blanks are the 9 columns that indent the help page and the 24 that begin this
        // line.
        EXPECT_EQ(Row(help, 3), std::string(33, ' ') + "Help menu");
        EXPECT_EQ(run.steps[refused.size() + 2].screen, first.screen);
    }
}

} // namespace
} // namespace textread_test
