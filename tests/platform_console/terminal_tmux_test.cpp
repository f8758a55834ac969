// The console in a real terminal: the demo program runs in an 80 x 25 tmux
// pane, gets keys as tmux sends them, draws a frame, and leaves the terminal
// as it found it. Skipped where tmux is not installed.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

bool HaveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One tmux server of its own (its socket in the test's directory), with one
// 80 x 25 pane running a command.
class TmuxPane {
  public:
    TmuxPane(const std::filesystem::path& socket, const std::string& command)
        : tmux_("env -u TMUX tmux -f /dev/null -S " + Quote(socket.string()) + " ") {
        Run("new-session -d -x 80 -y 25 " + Quote(command));
    }
    ~TmuxPane() { Run("kill-server"); }

    void Run(const std::string& arguments) const {
        std::system((tmux_ + arguments + " >/dev/null 2>&1").c_str());
    }
    void Keys(const std::string& keys) const { Run("send-keys " + keys); }
    std::string Capture() const { return Output(tmux_ + "capture-pane -p 2>/dev/null"); }

    // Waits (at most a few seconds) until the pane shows the text.
    bool WaitFor(const std::string& text) const {
        for (int i = 0; i < 100; ++i) {
            if (Capture().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    std::string tmux_;
};

bool WaitForFile(const std::filesystem::path& file) {
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(file) && !FileText(file).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

const std::string demo = std::string(TIMBRALE_BIN_DIR) + "/console_demo";

TEST(TerminalConsole, KeysFrameAndTheTerminalGivenBack) {
    if (!HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    std::filesystem::path stty = dir / "stty.txt", done = dir / "done";
    TmuxPane pane(dir / "tmux.sock", Quote(demo) + " keys; stty -a > " + Quote(stty.string()) +
                                         "; echo end > " + Quote(done.string()) + "; sleep 20");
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

    std::string modes = FileText(stty);
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icrnl"), std::string::npos) << modes;
}

TEST(TerminalConsole, StoppedAndContinuedWithJobControl) {
    if (!HaveTmux() || std::system("bash --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux or bash is not installed";
    testsupport::TempDir dir;
    std::filesystem::path stty = dir / "stty.txt";
    TmuxPane pane(dir / "tmux.sock", "bash --norc --noprofile -i");
    pane.Keys(Quote("PS1='$ '; " + Quote(demo) + " keys") + " Enter");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
    pane.Keys("C-z");
    ASSERT_TRUE(pane.WaitFor("Stopped")) << pane.Capture();
    pane.Keys(Quote("stty -a > " + Quote(stty.string()) + "; fg") + " Enter");
    ASSERT_TRUE(WaitForFile(stty));
    EXPECT_EQ(FileText(stty).find("-icanon"), std::string::npos); // given back while stopped
    ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();    // drawn again after fg
    pane.Keys("x");
    EXPECT_TRUE(pane.WaitFor("key 78")) << pane.Capture();
    pane.Keys("Escape");
    EXPECT_TRUE(pane.WaitFor("done")) << pane.Capture();
}

} // namespace
