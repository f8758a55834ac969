// Texts made on Linux (LF line ends) through the real programs: the same text
// with CR LF and with LF gives the same pages (tmbtexte), the same manual
// (tmbdoc) and the same dictionary (tmbdicnv); a lone LF in a DOS text stays
// a character, shown as its glyph.
#include "tests/support/console_log.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ConsoleStep;
using testsupport::TempDir;

// The text with each CR LF made an LF.
std::string LfOf(const std::string& dos) {
    std::string lf;
    // Only a CR directly before an LF is dropped: "a\r\nb\r" becomes "a\nb\r". The size check
    // keeps a CR at the very end from looking past the text.
    for (std::size_t k = 0; k < dos.size(); ++k)
        if (!(dos[k] == '\r' && k + 1 < dos.size() && dos[k + 1] == '\n'))
            lf += dos[k];
    return lf;
}

std::string Extended(char scanCode) {
    // The zero byte is made by count, since a literal "\0" would convert to an empty string. An
    // extended key is thus two bytes on standard input, zero and then the scan code.
    return std::string(1, '\0') + scanCode;
}
const std::string pageDown = Extended(0x51), pageUp = Extended(0x49), home = Extended(0x47),
                  end = Extended(0x4F), down = Extended(0x50), escape = "\x1B", enter = "\r";

// Every screen of a run, with row 1 of the reader's header cut where its
// file size begins (the size is all that differs between the two texts).
std::vector<std::vector<std::string>> Screens(const std::vector<ConsoleStep>& steps,
                                              bool cutHeader) {
    std::vector<std::vector<std::string>> screens;
    for (const ConsoleStep& step : steps) {
        // A copy is changed, so the logged steps keep their full header.
        std::vector<std::string> screen = step.screen;
        if (cutHeader && !screen.empty()) {
            const std::string& row = screen[0];
            const std::size_t pages = row.find("Number of pages");
            const std::size_t indicator = row.find("Page:");
            // The row is rebuilt from the part before the first comma, the page count up to its
            // semicolon and the page indicator. "T, 9; Number of pages: 3; Page: 1" becomes
            // "T|Number of pages: 3|Page: 1". A missing part leaves its place empty, so a header
            // that lost one still differs from a header that has it.
            screen[0] =
                row.substr(0, row.find(',')) + "|" +
                (pages == std::string::npos ? ""
                                            : row.substr(pages, row.find(';', pages) - pages)) +
                "|" + (indicator == std::string::npos ? "" : row.substr(indicator));
        }
        screens.push_back(screen);
    }
    return screens;
}

std::vector<std::vector<std::string>> ReaderScreens(const std::string& text,
                                                    const std::string& keys) {
    // Each run has a directory of its own under the same file name, so the name in the header
    // cannot make two runs differ.
    TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", text);
    const testsupport::LoggedRun run =
        testsupport::RunLogged(testsupport::Program("tmbtexte"), dir, {"text.txt"}, keys);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. The error output is added to the failure message.
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    return Screens(run.steps, true);
}

// The number is part of the line's length: a prefix of 79 characters and a count up to 9 gives
// lines of exactly 80.
std::string Lines(const std::string& prefix, int count, const std::string& end = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + end;
    return text;
}

TEST(LfTexts, TheReaderShowsTheSamePages) {
    struct Case {
        const char* what;
        std::string dos;
    };
    // The cases sit on the reader's limits. Sixty lines at 23 to a page fill two pages and 14
    // lines of a third; lines of 80 characters just fit the screen width while 81 leave one over;
    // the 300 w's run past the 255 characters kept of a line. The last two cases cover a text
    // without a final line end and lines that follow a Ctrl-Z.
    const Case cases[] = {
        {"three pages", Lines("line ", 60)},
        {"long lines cut at 255", Lines(std::string(300, 'w'), 30) + "end\r\n"},
        {"lines of 80 and 81", Lines(std::string(79, 'a'), 9) + Lines(std::string(80, 'b'), 9)},
        {"empty lines and a last line without line end", "\r\n\r\nA\r\n\r\nB"},
        {"Ctrl-Z ends the text", Lines("L", 30) + "\x1A" + Lines("after ", 30)},
    };
    // The third Page Down asks for a page past the end of the three-page text, so the reader's
    // behaviour at the end is compared too.
    const std::string keys = pageDown + pageDown + pageDown + end + home + escape;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string lf = LfOf(c.dos);
        // Without a CR LF in the case both runs would read the same bytes and the comparison would
        // prove nothing.
        ASSERT_NE(lf, c.dos);
        EXPECT_EQ(ReaderScreens(lf, keys), ReaderScreens(c.dos, keys));
    }
}

TEST(LfTexts, ALoneLfInADosTextIsAGlyph) {
    // The lone LF stands between B and C, so those two share one row with the glyph between them
    // and the text takes three rows, not four.
    const auto screens = ReaderScreens("A\r\nB\nC\r\nD", escape);
    ASSERT_FALSE(screens.empty());
    const std::vector<std::string>& first = screens.front();
    // Row 0 is the header and the text begins at row 1, so the checks up to first[3] need four
    // rows.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[1], "A");
    EXPECT_EQ(first[2], "B\u25D9C");
    EXPECT_EQ(first[3], "D");
    EXPECT_NE(first[0].find("Number of pages: 1"), std::string::npos) << first[0];
}

// The suite's own manual, its files as built (CR LF) and made LF texts.
TEST(LfTexts, TheManualReaderShowsTheSameManual) {
    const std::filesystem::path shipped = TIMBRALE_MANUAL_DIR;
    // Both runs read copies under the same names, so line ends are the only difference and the
    // built manual is left alone.
    TempDir dos, lf;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        const std::string bytes = testsupport::ReadBytes(entry.path());
        const std::string name = entry.path().filename().string();
        testsupport::WriteBytes(dos / name, bytes);
        testsupport::WriteBytes(lf / name, LfOf(bytes));
    }
    const std::string keys = pageDown + down + down + enter + pageDown + pageDown + end + escape +
                             down + down + down + enter + pageDown + escape + escape;
    const auto run = [&](const TempDir& dir) {
        const testsupport::LoggedRun result =
            testsupport::RunLogged(testsupport::Program("tmbdoc"), dir, {}, keys);
        EXPECT_EQ(result.result.exitCode, 0) << result.result.err;
        // The header stays whole here: the manual reader's screens must agree in every row.
        return Screens(result.steps, false);
    };
    const auto fromDos = run(dos);
    // Two runs that both stopped early would also be equal; the lower bound shows that the keys
    // led through the manual.
    EXPECT_GE(fromDos.size(), 9u);
    EXPECT_EQ(run(lf), fromDos);
}

TEST(LfTexts, TheDictionaryConverterMakesTheSameDictionary) {
    // The entries mix upper and lower case, values with spaces, an empty line, a key of 300
    // characters, a line without an equals sign and a last line without a line end, so line
    // splitting is tried on irregular input as well.
    const std::string source = "Bonjour=bon jour\r\nzut=z u t\r\n\r\nabc=x\r\n" +
                               std::string(300, 'k') + "=long\r\nno equals\r\nlast=1";
    const auto run = [](const std::string& text) {
        // Fresh directories for each call keep the first run's dictionary from being found by the
        // second.
        TempDir drive, runtime;
        testsupport::WriteBytes(drive / "T.DIC", text);
        testsupport::RunOptions options;
        options.workDir = drive.path();
        // Drive C is mapped to the temporary directory, which is also the working directory, so
        // the source and the result lie in the same place.
        options.env = {{"TIMBRALE_DRIVES", "C=" + drive.path().string()},
                       {"TIMBRALE_RUNTIME_DIR", runtime.path().string()}};
        const testsupport::RunResult result =
            testsupport::RunBinary(testsupport::Program("tmbdicnv"), {"t"}, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The result is looked for by its extension in either case. It is read before the function
        // returns, because the directory is deleted with drive.
        for (const auto& entry : std::filesystem::directory_iterator(drive.path()))
            if (entry.path().extension() == ".DTN" || entry.path().extension() == ".dtn")
                return testsupport::ReadBytes(entry.path());
        return std::string();
    };
    const std::string fromDos = run(source);
    // A run that makes no dictionary returns an empty string, and two of those would compare equal
    // below.
    EXPECT_FALSE(fromDos.empty());
    EXPECT_EQ(run(LfOf(source)), fromDos);
}

} // namespace
