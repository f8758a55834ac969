// The console in a real terminal: the demo program runs in an 80 x 25 tmux
// pane, gets keys as tmux sends them, draws a frame, and leaves the terminal
// as it found it. Skipped where tmux is not installed.
//
// Terminals tried by hand beside tmux: xterm 379, rxvt-unicode 9.30 and a VTE
// terminal; the bytes each sends are the decoder's table of cases
// (key_decoder_test.cpp). What they keep for themselves: a VTE terminal keeps
// F11, Shift+Home and Shift+End; xterm sends Alt+letter as an 8-bit
// character unless its metaSendsEscape is set; rxvt-unicode sends Shift+F1
// and Shift+F2 as F11 and F12 (see platform/README.md).
#include "tests/support/eventually.h"
#include "tests/support/run_binary.h"
#include "tests/support/shell.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::TmuxPane;

bool WaitForFile(const std::filesystem::path& file) {
    return testsupport::Eventually(
        [&] { return std::filesystem::exists(file) && !testsupport::ReadBytes(file).empty(); },
        std::chrono::seconds(5));
}

const std::string demo = testsupport::Program("console_demo").string();

// The size of a file once it has stopped growing for a moment.
std::uintmax_t SettledSize(const std::filesystem::path& file) {
    std::uintmax_t size = 0;
    for (int i = 0, still = 0; i < 100 && still < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::error_code error;
        std::uintmax_t now = std::filesystem::file_size(file, error);
        still = !error && now == size ? still + 1 : 0;
        size = error ? 0 : now;
    }
    return size;
}

TEST(TerminalConsole, KeysFrameAndTheTerminalGivenBack) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    std::filesystem::path stty = dir / "stty.txt", done = dir / "done";
    TmuxPane pane(dir.path(), testsupport::ShellQuote(demo) + " keys; stty -a > " +
                                  testsupport::ShellQuote(stty.string()) + "; echo end > " +
                                  testsupport::ShellQuote(done.string()) + "; sleep 20");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    pane.Keys("F1 S-F2 C-F1 Up");
    ASSERT_TRUE(pane.WaitFor("key 00 48")) << pane.Capture();
    pane.Keys("Escape"); // alone: answered without waiting for more
    ASSERT_TRUE(WaitForFile(done)) << pane.Capture();

    std::string screen = pane.Capture();
    for (const char* key : {"key 00 3B", "key 00 55", "key 00 5E", "key 00 48", "key 1B"})
        EXPECT_NE(screen.find(key), std::string::npos) << key << "\n" << screen;
    EXPECT_NE(screen.find("╔" + std::string() + "═══"), std::string::npos) << screen;
    EXPECT_NE(screen.find("═╗"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" ║ Press keys; Esc ends."), std::string::npos) << screen;
    EXPECT_NE(screen.find("╚═"), std::string::npos) << screen;
    EXPECT_NE(screen.find("done"), std::string::npos) << screen; // left on the screen

    std::string modes = testsupport::ReadBytes(stty);
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icrnl"), std::string::npos) << modes;
}

// rxvt-unicode's bytes for Shift+Home, Alt+Up (an ESC before the key's
// sequence) and Ctrl+Up, and sequences no key sends, through a real
// terminal: each key decoded, and nothing unknown taken for Esc.
TEST(TerminalConsole, RxvtKeysAndUnknownSequencesThroughATerminal) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    TmuxPane pane(dir.path(), testsupport::ShellQuote(demo) + " keys; sleep 20");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    pane.Keys("-H 1b 5b 37 24");       // Shift+Home
    pane.Keys("-H 1b 1b 5b 41");       // Alt+Up
    pane.Keys("-H 1b 4f 61");          // Ctrl+Up
    pane.Keys("-H 1b 5b 39 39 7e");    // no key
    pane.Keys("-H 1b 5d 30 3b 74 07"); // a window title, as a terminal's answer
    pane.Keys("x");
    ASSERT_TRUE(pane.WaitFor("key 78")) << pane.Capture();
    pane.Keys("Escape");
    ASSERT_TRUE(pane.WaitFor("done")) << pane.Capture();
    const std::vector<std::string> rows = pane.Rows();
    std::vector<std::string> keys;
    for (const std::string& row : rows)
        if (row.starts_with("key "))
            keys.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    EXPECT_EQ(keys, (std::vector<std::string>{"key 00 47", "key 00 98", "key 00 8D", "key 78",
                                              "key 1B"}));
}

TEST(TerminalConsole, StoppedAndContinuedWithJobControl) {
    if (!testsupport::HaveTmux() || std::system("bash --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux or bash is not installed";
    testsupport::TempDir dir;
    std::filesystem::path stty = dir / "stty.txt";
    TmuxPane pane(dir.path(), "bash --norc --noprofile -i");
    pane.Keys(testsupport::ShellQuote("PS1='$ '; " + testsupport::ShellQuote(demo) + " keys") +
              " Enter");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    pane.Keys("C-z");
    ASSERT_TRUE(pane.WaitFor("Stopped")) << pane.Capture();
    pane.Keys(
        testsupport::ShellQuote("stty -a > " + testsupport::ShellQuote(stty.string()) + "; fg") +
        " Enter");
    ASSERT_TRUE(WaitForFile(stty));
    EXPECT_EQ(testsupport::ReadBytes(stty).find("-icanon"),
              std::string::npos);                              // given back while stopped
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture(); // drawn again after fg
    pane.Keys("x");
    EXPECT_TRUE(pane.WaitFor("key 78")) << pane.Capture();
    pane.Keys("Escape");
    EXPECT_TRUE(pane.WaitFor("done")) << pane.Capture();
}

// However the program ends, the terminal is as the shell left it: its modes,
// autowrap and the cursor; a signal is then raised again, so that the shell
// sees the program end of it.
TEST(TerminalConsole, GivenBackOnEveryWayOut) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* what;
        const char* args;
        const char* keys; // sent to end it, or nullptr
        int signal;       // sent to end it, or 0
        int exitCode;
    };
    const Case cases[] = {
        {"normal end", "keys", "Escape", 0, 0},
        {"error report", "error 2", nullptr, 0, 2},
        {"Ctrl+C", "keys", "C-c", 0, 128 + SIGINT},
        {"SIGTERM", "keys", nullptr, SIGTERM, 128 + SIGTERM},
        {"SIGHUP", "keys", nullptr, SIGHUP, 128 + SIGHUP},
        {"SIGQUIT", "keys", nullptr, SIGQUIT, 128 + SIGQUIT},
        {"SIGSEGV", "keys", nullptr, SIGSEGV, 128 + SIGSEGV},
        {"SIGABRT", "keys", nullptr, SIGABRT, 128 + SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        std::filesystem::path pid = dir / "pid", rc = dir / "rc", before = dir / "before",
                              after = dir / "after";
        // The shell survives the Ctrl+C that it passes on to the program.
        TmuxPane pane(
            dir.path(),
            "trap true INT; ulimit -c 0; stty -a > " + testsupport::ShellQuote(before.string()) +
                "; sh -c " +
                testsupport::ShellQuote("echo $$ > " + testsupport::ShellQuote(pid.string()) +
                                        "; exec " + testsupport::ShellQuote(demo) + " " + c.args) +
                "; echo $? > " + testsupport::ShellQuote(rc.string()) + "; stty -a > " +
                testsupport::ShellQuote(after.string()) + "; sleep 20");
        if (c.keys || c.signal) {
            ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
            if (c.keys)
                pane.Keys(c.keys);
            ASSERT_TRUE(WaitForFile(pid));
            if (c.signal)
                ::kill(std::stoi(testsupport::ReadBytes(pid)), c.signal);
        }
        ASSERT_TRUE(WaitForFile(after)) << pane.Capture();
        EXPECT_EQ(std::stoi(testsupport::ReadBytes(rc)), c.exitCode);
        EXPECT_EQ(testsupport::ReadBytes(after), testsupport::ReadBytes(before));
        EXPECT_EQ(pane.Modes(), "1 1 0");
        if (c.exitCode == 2) {
            std::string screen = pane.Capture();
            std::size_t at = screen.find("Runtime error 2: File not found.");
            ASSERT_NE(at, std::string::npos) << screen;
            EXPECT_EQ(screen.find("Runtime error", at + 1), std::string::npos) << "shown once";
        }
    }
}

// Fewer rows and columns than the screen: the rows around the cursor and the
// left columns are shown, and keys work as ever.
TEST(TerminalConsole, ASmallTerminalShowsWhatFits) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    std::filesystem::path done = dir / "done";
    TmuxPane pane(dir.path(),
                  testsupport::ShellQuote(demo) + " keys; echo $? > " +
                      testsupport::ShellQuote(done.string()) + "; sleep 20",
                  40, 10);
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    EXPECT_EQ(pane.Modes(), "0 1 0") << "autowrap off while it runs, no alternate screen";
    std::vector<std::string> rows = pane.Rows();
    ASSERT_EQ(rows.size(), 10u);
    std::string top = " ╔";
    for (int i = 0; i < 38; ++i)
        top += "═";
    EXPECT_EQ(rows[1], top) << "the frame cut at the 40th column";
    EXPECT_EQ(rows[3], " ║ Press keys; Esc ends.");
    pane.Keys("F1 Up");
    ASSERT_TRUE(pane.WaitFor("key 00 48")) << pane.Capture();
    EXPECT_TRUE(pane.WaitFor("key 00 3B")) << pane.Capture();
    pane.Keys("Escape");
    ASSERT_TRUE(WaitForFile(done)) << pane.Capture();
    EXPECT_EQ(testsupport::ReadBytes(done), "0\n");
    EXPECT_TRUE(pane.WaitFor("done")) << pane.Capture();
}

// No alternate screen: a usage line stands where the shell's cursor was, and
// what a program leaves stays, with the shell's next output below it.
TEST(TerminalConsole, OutputStaysInTheShellsFlow) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    {
        std::filesystem::create_directory(dir / "usage");
        TmuxPane pane(dir / "usage",
                      "echo before; " + testsupport::ShellQuote(demo) + "; echo after; sleep 20");
        ASSERT_TRUE(pane.WaitFor("after")) << pane.Capture();
        std::vector<std::string> rows = pane.Rows();
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0], "before");
        EXPECT_EQ(rows[1].rfind("Usage: console_demo", 0), 0u) << rows[1];
        EXPECT_EQ(rows[2], "after");
    }
    TmuxPane pane(dir.path(), testsupport::ShellQuote(demo) + " write; echo after; sleep 20");
    ASSERT_TRUE(pane.WaitFor("after")) << pane.Capture();
    std::vector<std::string> rows = pane.Rows();
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0], "EBD");
    EXPECT_EQ(rows[6], "1,7");
    EXPECT_EQ(rows[7], "after");
}

// Every cell set, the last one of the bottom row too: the terminal does not
// scroll, so the first row still stands at the top.
TEST(TerminalConsole, TheLastCellNeverScrollsTheTerminal) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    TmuxPane pane(dir.path(), testsupport::ShellQuote(demo) + " cells; sleep 20");
    ASSERT_TRUE(pane.WaitFor(std::string(80, 'Y'))) << pane.Capture();
    std::vector<std::string> rows = pane.Rows();
    ASSERT_EQ(rows.size(), 25u);
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(rows[row], std::string(80, static_cast<char>('A' + row))) << row;
    EXPECT_EQ(pane.Cursor(), "0,0") << "the cursor where the program put it";
    pane.Keys("x");
}

// After the first drawing only what changes goes to the terminal.
TEST(TerminalConsole, OnlyChangedCellsAreSent) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    std::filesystem::path sent = dir / "sent";
    std::filesystem::path go = dir / "go";
    // The program starts once what it sends is being recorded.
    TmuxPane pane(dir.path(), "while [ ! -e " + testsupport::ShellQuote(go.string()) +
                                  " ]; do sleep 0.02; done; " + testsupport::ShellQuote(demo) +
                                  " keys; sleep 20");
    pane.Run("pipe-pane -o " +
             testsupport::ShellQuote("cat >> " + testsupport::ShellQuote(sent.string())));
    testsupport::WriteBytes(go, "");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    std::uintmax_t drawn = SettledSize(sent);
    EXPECT_GT(drawn, 2000u) << "the whole screen at first";
    for (const char* key : {"F1", "x"}) {
        pane.Keys(key);
        ASSERT_TRUE(pane.WaitFor(std::string(key) == "x" ? "key 78" : "key 00 3B"));
        std::uintmax_t now = SettledSize(sent);
        EXPECT_LT(now - drawn, 100u) << key;
        drawn = now;
    }
    pane.Keys("Escape");
}

// In a terminal the screen reader is on without being asked for: what is
// typed in a line is spoken back through the speech driver, F11 speaks the
// cursor's line and reaches no program, F12 says the diskette it put in and
// shows it in the window's title.
TEST(TerminalConsole, TheScreenReaderSpeaksInATerminal) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::SpeechDriver driver;
    ASSERT_TRUE(driver.Running());
    testsupport::TempDir dir;
    for (const char* disk : {"d1", "d2"})
        std::filesystem::create_directory(dir / disk);
    testsupport::WriteBytes(dir / "d2" / ".label", "second\n");
    std::string settings =
        "env -u TIMBRALE_SCREEN_READER TIMBRALE_DRIVES=" +
        testsupport::ShellQuote("A=" + (dir / "d1").string() + "|" + (dir / "d2").string());
    for (const auto& [name, value] : driver.Env())
        settings += " " + name + "=" + testsupport::ShellQuote(value);
    TmuxPane pane(dir.path(), settings + " " + testsupport::ShellQuote(demo) + " line; sleep 20");
    ASSERT_TRUE(pane.WaitFor("Name:")) << pane.Capture();
    pane.Keys("a b BSpace c");
    ASSERT_TRUE(pane.WaitFor("> ac")) << pane.Capture();
    pane.Keys("F11 F12");
    EXPECT_TRUE(testsupport::Eventually(
        [&] { return pane.Run("display -p '#{pane_title}'") == "A: SECOND\n"; },
        testsupport::paneTimeout))
        << pane.Run("display -p '#{pane_title}'");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitFor("[ac]")) << pane.Capture();
    EXPECT_EQ(driver.Calls(),
              (std::vector<std::string>{"00 00 a", "00 00 b", "00 00 b", "00 00 c", "03 00",
                                        "1A 00 > ac", "03 00", "1A 00 A: SECOND"}));
}

// The diskette's words in the window's title: the terminal's own title is
// kept on its stack before and given back at the end, whether or not the
// terminal keeps such a stack (tmux does not), and nothing of the words
// that would act on the terminal reaches it.
TEST(TerminalConsole, TheTitleIsGivenBackAtTheEnd) {
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    const std::filesystem::path sent = dir / "sent", go = dir / "go", done = dir / "done";
    for (const char* disk : {"d1", "d2"})
        std::filesystem::create_directory(dir / disk);
    testsupport::WriteBytes(dir / "d2" / ".label", "two\x1B]2;x\n");
    const std::string drives = "A=" + (dir / "d1").string() + "|" + (dir / "d2").string();
    TmuxPane pane(dir.path(), "while [ ! -e " + testsupport::ShellQuote(go.string()) +
                                  " ]; do sleep 0.02; done; TIMBRALE_DRIVES=" +
                                  testsupport::ShellQuote(drives) + " " +
                                  testsupport::ShellQuote(demo) + " keys; echo end > " +
                                  testsupport::ShellQuote(done.string()) + "; sleep 20");
    pane.Run("pipe-pane -o " +
             testsupport::ShellQuote("cat >> " + testsupport::ShellQuote(sent.string())));
    testsupport::WriteBytes(go, "");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    pane.Keys("F12");
    ASSERT_TRUE(testsupport::Eventually(
        [&] { return pane.Run("display -p '#{pane_title}'") == "A: TWO]2;X\n"; },
        testsupport::paneTimeout))
        << pane.Run("display -p '#{pane_title}'");
    pane.Keys("Escape");
    ASSERT_TRUE(WaitForFile(done)) << pane.Capture();
    SettledSize(sent);
    const std::string bytes = testsupport::ReadBytes(sent);
    const std::size_t kept = bytes.find("\x1B[22;0t");
    const std::size_t title = bytes.find("\x1B]2;A: TWO]2;X\x1B\\");
    const std::size_t givenBack = bytes.find("\x1B[23;0t");
    ASSERT_NE(kept, std::string::npos);
    ASSERT_NE(title, std::string::npos);
    ASSERT_NE(givenBack, std::string::npos);
    EXPECT_LT(kept, title);
    EXPECT_LT(title, givenBack);
    EXPECT_EQ(bytes.find("\x1B[22;0t", kept + 1), std::string::npos) << "kept once";
}

} // namespace
