// tmbdoc on a real terminal (tmux, 80 x 25) with the suite's own manual: the
// status line with its separators on row 1, the contents below it, a chapter
// with its accented letters, the key hints, and the way out.
#include "platform/code_page.h"
#include "tests/manual/doc_run.h"
#include "tests/support/shell.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace manual_test {
namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::HaveTmux())
            GTEST_SKIP() << "tmux is not installed";
        socket = "tmbdoc-test-" + std::to_string(getpid());
        testsupport::WriteBytes(dir / "tmux.conf", "set -g status off\nset -g escape-time 0\n");
        std::filesystem::create_directory(dir / "doc");
        for (const tmbdoc::ManualFileEntry& entry : tmbdoc::ManualFileTable)
            std::filesystem::copy_file(std::filesystem::path(TIMBRALE_MANUAL_DIR) /
                                           std::string(entry.fileName),
                                       dir / "doc" / std::string(entry.fileName));
    }
    void TearDown() override {
        if (!socket.empty())
            Tmux("kill-server >/dev/null");
    }
    std::string Tmux(const std::string& arguments) {
        return testsupport::CommandOutput("tmux -L " + socket + " -f " +
                                          testsupport::ShellQuote((dir / "tmux.conf").string()) +
                                          " " + arguments + " 2>&1");
    }
    std::vector<std::string> Screen() {
        return testsupport::SplitLines(Tmux("capture-pane -p -t doc"));
    }
    // The screen once row 1 reads `title` and `row` reads `text`, or as it was
    // when time ran out.
    std::vector<std::string> WaitFor(const std::string& title, int row, const std::string& text) {
        std::vector<std::string> screen;
        for (int i = 0; i < 400; ++i) {
            screen = Screen();
            if (screen.size() == 25 && TrimRight(screen[0]) == title &&
                TrimRight(screen[static_cast<std::size_t>(row - 1)]) == text)
                return screen;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "never shown: \"" << title << "\" with \"" << text << "\" on row " << row;
        return screen;
    }
    // The cursor as "x,y" from 0, once it stands at `expected` or time runs out.
    std::string Cursor(const std::string& expected) {
        std::string cursor;
        for (int i = 0; i < 400 && cursor != expected; ++i) {
            cursor = TrimRight(Tmux("display-message -p -t doc '#{cursor_x},#{cursor_y}'"));
            if (cursor != expected)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return cursor;
    }
    // The lines of a manual file as the terminal shows them.
    std::vector<std::string> Shown(const std::string& name) {
        std::vector<std::string> rows;
        const std::string bytes = testsupport::ReadBytes(dir / "doc" / name);
        for (const std::string& line : testsupport::SplitCrLfLines(bytes))
            rows.push_back(TrimRight(platform::Cp850ToUtf8(line)));
        return rows;
    }

    testsupport::TempDir dir;
    std::string socket;
};

TEST_F(Terminal, ShippedManualShowsAsItShould) {
    const std::vector<std::string> contents = Shown("timbral0.txt");
    const std::vector<std::string> chapter = Shown("timbral1.txt");
    ASSERT_GE(contents.size(), 24u);
    const std::string command =
        "cd " + testsupport::ShellQuote((dir / "doc").string()) + " && LANG=C.UTF-8 " +
        testsupport::ShellQuote(DocProgram().string()) + "; echo EXIT=$?; sleep 30";
    Tmux("new-session -d -x 80 -y 25 -s doc " + testsupport::ShellQuote(command));

    std::vector<std::string> screen = WaitFor(Title(true, 1), 25, contents[23]);
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_NE(screen[0].find(" \u2502 F1=Help \u2502 CONTENTS"), std::string::npos) << screen[0];
    for (int r = 2; r <= 25; ++r)
        EXPECT_EQ(TrimRight(screen[static_cast<std::size_t>(r - 1)]),
                  contents[static_cast<std::size_t>(r - 2)])
            << "row " << r;

    // Contents line 5 is section I.2; Enter opens the chapter there.
    ASSERT_EQ(contents[4], "   I.2 Every message is spoken");
    const auto section = std::find(chapter.begin(), chapter.end(), "I.2 Every message is spoken");
    ASSERT_NE(section, chapter.end());
    const int lineNo = static_cast<int>(section - chapter.begin()) + 1;
    Tmux("send-keys -t doc Down Down Down Down Enter");
    screen = WaitFor(Title(false, lineNo), 2, "I.2 Every message is spoken");
    bool accented = false;
    for (int r = 2; r <= 25; ++r) {
        EXPECT_EQ(TrimRight(screen[static_cast<std::size_t>(r - 1)]),
                  chapter[static_cast<std::size_t>(lineNo - 1 + r - 2)])
            << "row " << r;
        accented = accented || screen[static_cast<std::size_t>(r - 1)].find(
                                   "\"R\u00e9serve cet espace") != std::string::npos;
    }
    EXPECT_TRUE(accented) << "the accented letters of the section";
    // The cursor in column 1 of the text area's first row.
    EXPECT_EQ(Cursor("0,1"), "0,1");

    Tmux("send-keys -t doc F1");
    WaitFor(TrimRight(textHintsRow), 2, "I.2 Every message is spoken");
    Tmux("send-keys -t doc Escape");
    WaitFor(Title(true, 5), 25, contents[23]);
    EXPECT_EQ(Cursor("0,5"), "0,5") << "back on the row of contents line 5";
    Tmux("send-keys -t doc Escape");
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        for (const std::string& row : Screen())
            ended = ended || row.find("EXIT=0") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(ended) << "tmbdoc did not end with exit code 0 after Escape";
}

} // namespace
} // namespace manual_test
