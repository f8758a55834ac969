// The console without a terminal, seen from outside: keys from standard
// input, the final screen on standard output, the console log, the program's
// end by Halt and by the error report.
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::RunBinary;
using testsupport::ScreenRow;

// What one run leaves behind: the exit code and both output streams in the result, and the bytes
// of the log file, read after the run.
struct DemoRun {
    testsupport::RunResult result;
    std::string log;
};

// Each test runs console_demo as a process of its own, whose first argument picks the routine to
// run. Keys go in through standard input, and the tests judge the final screen on standard output,
// the report on standard error, the exit code and the log. ScreenRow counts screen rows from 1,
// and the rows come without their trailing blanks.
class HeadlessConsole : public ::testing::Test {
  protected:
    DemoRun Demo(const std::vector<std::string>& args, const std::string& input = {},
                 std::map<std::string, std::string> env = {}) {
        env["TIMBRALE_CONSOLE_LOG"] = (dir / "console.log").string();
        DemoRun run;
        run.result = RunBinary(testsupport::Program("console_demo"), args,
                               {dir.path(), input, env, std::chrono::milliseconds(10000)});
        // A program stuck waiting for a key ends here as a failure after ten seconds. This cannot
        // be an ASSERT, which returns without a value and so needs a void function.
        EXPECT_FALSE(run.result.timedOut);
        run.log = testsupport::ReadBytes(dir / "console.log");
        return run;
    }

    // One directory serves the whole test, and the program appends to its log. After a second run
    // in the same test the log therefore still begins with the lines of the first.
    testsupport::TempDir dir;
};

TEST_F(HeadlessConsole, FinalScreenIsTwentyFiveTrimmedLines) {
    DemoRun run = Demo({});
    EXPECT_EQ(run.result.exitCode, 0);
    std::vector<std::string> lines = testsupport::SplitLines(run.result.out);
    ASSERT_EQ(lines.size(), 25u);
    // Without arguments the demo writes its usage line, which is 78 characters long. One grown
    // past 80 would wrap into the second row and fail the loop below.
    EXPECT_EQ(lines[0].rfind("Usage: console_demo", 0), 0u);
    for (std::size_t i = 1; i < 25; ++i)
        EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(run.result.out.back(), '\n');
}

TEST_F(HeadlessConsole, ControlBytesAndGlyphs) {
    DemoRun run = Demo({"write"});
    const std::string& out = run.result.out;
    // "ABC" stands first; BS goes back onto the C and D replaces it, then CR returns to column 1
    // and E replaces the A. The cursor is now in column 2, where LF leaves it for the F of the
    // next row.
    EXPECT_EQ(ScreenRow(out, 1), "EBD");       // BEL takes no cell, BS, CR
    EXPECT_EQ(ScreenRow(out, 2), " F");        // LF keeps the column
    EXPECT_EQ(ScreenRow(out, 3), " ☺☻⌂→←été"); // 00h is blank, PC glyphs, CP850
    EXPECT_EQ(ScreenRow(out, 5), std::string(78, ' ') + "xy");
    EXPECT_EQ(ScreenRow(out, 6), "z"); // wrap at column 80
    EXPECT_EQ(ScreenRow(out, 7), "1,7");
    std::vector<std::string> log = testsupport::SplitLines(run.log);
    // One bell comes from the 07h within the text, the other from the call to Beep.
    EXPECT_EQ(std::count(log.begin(), log.end(), "bell"), 2);
}

TEST_F(HeadlessConsole, WritingTheLastCellScrollsTheScreen) {
    DemoRun run = Demo({"fill"});
    const std::string& out = run.result.out;
    // The 25 rows run from A to Y. Writing the last cell of the Y row scrolls the A row away, so B
    // is on top and the star lands on the blank row 25.
    EXPECT_EQ(ScreenRow(out, 1), std::string(80, 'B'));
    EXPECT_EQ(ScreenRow(out, 24), std::string(80, 'Y'));
    EXPECT_EQ(ScreenRow(out, 25), "*");
}

TEST_F(HeadlessConsole, WindowInsertDeleteClearAndScroll) {
    DemoRun run = Demo({"window"});
    // The window covers columns 5 to 10 of rows 2 to 5. The insert and the delete leave its lines
    // as 222222, ins, 333333 and a blank one, and the clear cuts the first to 22. Then "wrapping!"
    // fills the six columns with "wrappi" and wraps on the bottom line, which scrolls the 22 away
    // and puts "ng!" below.
    const std::vector<std::string> expected = {"11111111111111111111", "2222ins   2222222222",
                                               "33333333333333333333", "4444wrappi4444444444",
                                               "5555ng!   5555555555", "66666666666666666666"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(ScreenRow(run.result.out, row), expected[row - 1]) << row;
}

TEST_F(HeadlessConsole, KeysComeFromStandardInputAndAreLogged) {
    // The length is given because the 00h would otherwise end the string. 00h 48h is one extended
    // key, which the demo takes with two reads.
    DemoRun run = Demo({"echo"}, std::string("a\x00\x48\x1B", 4));
    // The input ends while the program still reads: the error report.
    EXPECT_EQ(run.result.exitCode, 100);
    // After each key: whether another is waiting (the input is written at once).
    EXPECT_EQ(ScreenRow(run.result.out, 1), "61+ 00 48+ 1B-");
    // The report begins a new row when the cursor's row already holds text; with no key read at
    // all it stands on row 1.
    EXPECT_EQ(ScreenRow(run.result.out, 2),
              "Runtime error 100: Disk read error (no more keys on standard input).");
    EXPECT_NE(run.result.err.find("Runtime error 100: Disk read error"), std::string::npos);

    std::vector<std::string> log = testsupport::SplitLines(run.log);
    std::vector<std::string> events;
    for (const std::string& line : log)
        if (line.rfind("key", 0) == 0 || line == "screen")
            events.push_back(line);
    // A screen is logged before each of the three keys and before the read that finds no input;
    // the last one is the final screen at the program's end.
    EXPECT_EQ(events, (std::vector<std::string>{"screen", "key 61", "screen", "key 00 48", "screen",
                                                "key 1B", "screen", "screen"}));
    // Each screen is its 25 rows: the one before the third key shows the first two.
    ASSERT_EQ(log.size(), 3u + 5u * 26);
    EXPECT_EQ(log[1], "");
    // A screen and its key line take 27 lines, so the third heading is at index 54 and its first
    // row at 55.
    EXPECT_EQ(log[2 * 27 + 1], "61+ 00 48+");
}

// A wait for a key logs the screen, leaves the key for the next read, and
// past the end of the input ends the program as a read does.
TEST_F(HeadlessConsole, WaitingForAKeyLeavesItWaiting) {
    DemoRun run = Demo({"wait"}, "a");
    EXPECT_EQ(run.result.exitCode, 100);
    EXPECT_TRUE(ScreenRow(run.result.out, 1).starts_with("w+61")) << run.result.out;
    std::vector<std::string> events;
    for (const std::string& line : testsupport::SplitLines(run.log))
        if (line.rfind("key", 0) == 0 || line == "screen")
            events.push_back(line);
    // The two waits and the read share one key line, so neither wait consumed the key. The last
    // two screens are the wait that finds no input and the program's end.
    EXPECT_EQ(events, (std::vector<std::string>{"screen", "screen", "key 61", "screen", "screen"}));
}

// F12 changes the diskette wherever a program looks at the keys: a test
// for a waiting key and a wait for one see past it, as a read does.
TEST_F(HeadlessConsole, TheDisketteKeyIsNoKeyWaiting) {
    const std::string f12("\x00\x86", 2);
    DemoRun echo = Demo({"echo"}, "a" + f12 + "b" + f12);
    // Were F12 an ordinary key, the row would read "61+ 00 86+ 62+ 00 86-". After the b only F12
    // is left, so nothing counts as waiting.
    EXPECT_EQ(ScreenRow(echo.result.out, 1), "61+ 62-");
    DemoRun wait = Demo({"wait"}, f12 + "a");
    EXPECT_TRUE(ScreenRow(wait.result.out, 1).starts_with("w+61")) << wait.result.out;
    for (const DemoRun* run : {&echo, &wait})
        EXPECT_EQ(run->log.find("key 00 86"), std::string::npos);
}

TEST_F(HeadlessConsole, ExtendedKeyCutOffByTheEndOfInput) {
    DemoRun run = Demo({"echo"}, std::string("\x00", 1));
    EXPECT_EQ(run.result.exitCode, 100);
    // The line break right after 00 shows that no second byte was logged. KeyText never returned,
    // so nothing was written and the report takes row 1.
    EXPECT_NE(run.log.find("key 00\n"), std::string::npos);
    EXPECT_EQ(ScreenRow(run.result.out, 1), "Runtime error 100: Disk read error (no more keys on "
                                            "standard input).");
}

TEST_F(HeadlessConsole, EveryByteIsAKey) {
    struct Case {
        std::string input;
        int exitCode;
        std::string row1;
    };
    // FFh is a key and not the end of the input, and a byte after 00h belongs to the same extended
    // key, even when it is 00h or FFh itself.
    const Case cases[] = {
        {std::string("\x82\xFF\x00\xFF\x7F\x00\x00", 7), 100, "82+ FF+ 00 FF+ 7F+ 00 00-"},
        {"", 100, "Runtime error 100: Disk read error (no more keys on standard input)."},
    };
    for (const Case& c : cases) {
        DemoRun run = Demo({"echo"}, c.input);
        EXPECT_EQ(run.result.exitCode, c.exitCode);
        EXPECT_EQ(ScreenRow(run.result.out, 1), c.row1);
    }
}

TEST_F(HeadlessConsole, ALogThatCannotBeWrittenIsLeftOut) {
    DemoRun run =
        Demo({"write"}, {}, {{"TIMBRALE_CONSOLE_LOG", (dir / "no/such/dir/log").string()}});
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(ScreenRow(run.result.out, 1), "EBD");
}

TEST_F(HeadlessConsole, TheHeapBudgetSetting) {
    struct Case {
        const char* setting; // nullptr: not set
        std::vector<std::string> rows;
    };
    // The demo stops after its first line when more than 1 MiB is free, so the larger budgets give
    // one row. A number beyond 32 bits is held at 4294967295, and text that is not a plain number
    // gives the default of 16777216. With a budget of 0, one byte is refused but a request for
    // zero bytes still gets a pointer.
    const Case cases[] = {
        {nullptr, {"free 16777216"}},
        {"1000", {"free 1000", "over refused", "all given", "left 0", "free 1000"}},
        {"0", {"free 0", "over refused", "all given", "left 0", "free 0"}},
        {"99999999999", {"free 4294967295"}},
        {"lots", {"free 16777216"}},
        {"-5", {"free 16777216"}},
        {"12k", {"free 16777216"}},
        {"", {"free 16777216"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "not set");
        std::map<std::string, std::string> env;
        if (c.setting)
            env["TIMBRALE_HEAP"] = c.setting;
        DemoRun run = Demo({"heap"}, {}, env);
        EXPECT_EQ(run.result.exitCode, 0);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(ScreenRow(run.result.out, static_cast<int>(i) + 1), c.rows[i]);
        // The row after the expected ones must be empty, which shows that the demo stopped where
        // it should.
        EXPECT_EQ(ScreenRow(run.result.out, static_cast<int>(c.rows.size()) + 1), "");
    }
}

TEST_F(HeadlessConsole, LogIsAppended) {
    testsupport::WriteBytes(dir / "console.log", "before\n");
    DemoRun run = Demo({"sound"});
    // Only the start is compared: the old line, the sound events in their order and the heading of
    // the final screen, whose rows follow.
    EXPECT_EQ(run.log.rfind("before\nsound 440\ndelay 5\nnosound\nbell\nscreen\n", 0), 0u);
}

TEST_F(HeadlessConsole, PushedKeysComeFirst) {
    DemoRun run = Demo({"push"}, "z");
    EXPECT_EQ(run.result.exitCode, 0);
    // The buffer takes 15 keys: F1, the a and 13 Enters, before the next push is refused.
    EXPECT_EQ(ScreenRow(run.result.out, 1), "accepted 15");
    // The four reads are served from the buffer, so the z on standard input does not appear.
    // Eleven Enters are still waiting afterwards.
    EXPECT_EQ(ScreenRow(run.result.out, 2), "00 3B 61 0D 0D");
    EXPECT_EQ(ScreenRow(run.result.out, 3), "waiting");
}

TEST_F(HeadlessConsole, HaltAndErrorEndWithTheirCodeAndTheScreen) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string row1, row2, err;
    };
    const Case cases[] = {
        {{"halt", "7"}, 7, "halting", "", ""},
        {{"halt", "0"}, 0, "halting", "", ""},
        {{"halt", "200"}, 200, "halting", "", ""}, // the whole byte, not seven bits
        {{"error", "2"},
         2,
         "failing",
         "Runtime error 2: File not found.",
         "Runtime error 2: File not found.\n"},
        {{"error", "203"},
         203,
         "failing",
         "Runtime error 203: Heap overflow error.",
         "Runtime error 203: Heap overflow error.\n"},
        // Failures no program foresees end there too.
        {{"nomem"},
         203,
         "Runtime error 203: Heap overflow error.",
         "",
         "Runtime error 203: Heap overflow error.\n"},
        {{"range"},
         201,
         "Runtime error 201: Range check error (index 5 past the end).",
         "",
         "Runtime error 201: Range check error (index 5 past the end).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        DemoRun run = Demo(c.args);
        EXPECT_EQ(run.result.exitCode, c.exitCode);
        EXPECT_EQ(testsupport::SplitLines(run.result.out).size(), 25u);
        EXPECT_EQ(ScreenRow(run.result.out, 1), c.row1);
        EXPECT_EQ(ScreenRow(run.result.out, 2), c.row2);
        // Halt leaves standard error empty, while the error report writes the same text there and
        // on the screen.
        EXPECT_EQ(run.result.err, c.err);
        EXPECT_EQ(run.log.substr(0, 7), "screen\n"); // the final screen is logged too
    }
}

TEST_F(HeadlessConsole, AScreenThatCannotBeWrittenIsTheWriteErrorReport) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool closed; // else standard output is /dev/full
        int exitCode;
        std::string err;
    };
    const std::string writeError = "Runtime error 101: Disk write error (standard output).\n";
    // A failed write of the screen replaces the code given to Halt, even 0, with 101. When an
    // error report is already under way, its number and its single line on standard error stay.
    const Case cases[] = {
        {"a full disk", {"write"}, false, 101, writeError},
        {"closed", {"write"}, true, 101, writeError},
        {"halt, full disk", {"halt", "7"}, false, 101, writeError},
        {"halt, closed", {"halt", "0"}, true, 101, writeError},
        // The report under way keeps its number.
        {"error, full disk", {"error", "2"}, false, 2, "Runtime error 2: File not found.\n"},
        {"error, closed", {"error", "2"}, true, 2, "Runtime error 2: File not found.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::RunOptions options{dir.path(),
                                        {},
                                        {{"TIMBRALE_CONSOLE_LOG", (dir / "console.log").string()}},
                                        std::chrono::milliseconds(10000)};
        // The runs append to one log, so a file left from the case before would satisfy the search
        // for a screen below.
        std::filesystem::remove(dir / "console.log");
        auto result = testsupport::RunBinaryOutputTo(testsupport::Program("console_demo"), c.args,
                                                     options, c.closed ? "" : "/dev/full");
        // With standard output closed, the next file opened could get its descriptor, the lowest
        // one free. The screen would then go into that file without an error, and the code would
        // not be 101.
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
        // The log got the final screen, and nothing took standard output's place.
        EXPECT_NE(testsupport::ReadBytes(dir / "console.log").find("screen\n"), std::string::npos);
    }
}

TEST_F(HeadlessConsole, ArgumentsAndTheProgramsDosPath) {
    DemoRun run = Demo({"args", "x y", "Z"});
    // The count leaves out the program itself. The demo prints ParamStr(0) on row 2 and goes one
    // past the last, so argument i is on row i + 2 and the empty one on row 6.
    EXPECT_EQ(ScreenRow(run.result.out, 1), "3");
    std::string self = ScreenRow(run.result.out, 2);
    EXPECT_EQ(self.rfind("[C:\\", 0), 0u) << self;
    EXPECT_NE(self.find("\\CONSOLE_DEMO.EXE]"), std::string::npos) << self;
    EXPECT_EQ(ScreenRow(run.result.out, 3), "[args]");
    EXPECT_EQ(ScreenRow(run.result.out, 4), "[x y]");
    EXPECT_EQ(ScreenRow(run.result.out, 5), "[Z]");
    EXPECT_EQ(ScreenRow(run.result.out, 6), "[]");

    // The terminal's UTF-8 arrives as CP850 where the code page has every
    // character; other bytes come as they are (shown here as CP850).
    struct Case {
        std::string argument;
        std::string shown;
    };
    // The euro sign is E2h 82h ACh in UTF-8 and not in the code page, so its three bytes stay and
    // show as three CP850 characters. The ä is in the code page and becomes one byte.
    const Case cases[] = {
        {"mädchen.txt", "[mädchen.txt]"}, {"ÉTÉ", "[ÉTÉ]"},
        {"中.txt", "[õ©¡.txt]"},          {"€", "[Ôé¼]"},
        {"\xE9t\xE9", "[ÚtÚ]"},           {"\xFF", "[\u00A0]"},
    };
    for (const Case& c : cases) {
        run = Demo({"args", c.argument});
        EXPECT_EQ(ScreenRow(run.result.out, 4), c.shown) << c.argument;
    }

    std::string bin = testsupport::Program("console_demo").parent_path().string();
    // The program's directory becomes the root of drive D, so only the file name is left after the
    // backslash.
    run = Demo({"args"}, {}, {{"TIMBRALE_DRIVES", "D=" + bin}});
    EXPECT_EQ(ScreenRow(run.result.out, 2), "[D:\\CONSOLE_DEMO.EXE]");
}

} // namespace
