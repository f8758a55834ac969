// tmbtexte on a real terminal (tmux, 80 x 25): the header, the page and the
// status line stand on rows 1, 2-24 and 25, the text's code page 850
// characters show as their Unicode forms, and the screen never scrolls.
#include "platform/code_page.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/textread/reader_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace textread_test {
namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The pages of the sample text as the terminal shows them: UTF-8 rows.
std::vector<std::string> SampleRows(const std::string& cp850) {
    std::vector<std::string> rows;
    for (const std::string& line : testsupport::SplitCrLfLines(cp850))
        rows.push_back(TrimRight(platform::Cp850ToUtf8(line)));
    return rows;
}

class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("tmux -V >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "tmux is not installed";
        socket = "tmbtexte-test-" + std::to_string(getpid());
        testsupport::WriteBytes(dir / "tmux.conf", "set -g status off\nset -g escape-time 0\n");
    }
    void TearDown() override {
        if (!socket.empty())
            std::system(("tmux -L " + socket + " kill-server >/dev/null 2>&1").c_str());
    }
    std::string Tmux(const std::string& arguments) {
        return testsupport::CommandOutput("tmux -L " + socket + " -f " +
                                          testsupport::ShellQuote((dir / "tmux.conf").string()) +
                                          " " + arguments + " 2>&1");
    }
    std::vector<std::string> Screen() {
        return testsupport::SplitLines(Tmux("capture-pane -p -t reader"));
    }
    // Asks until the condition holds or a long while (for a loaded machine)
    // has passed; whether it held.
    template <typename Condition> static bool WaitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return true;
    }

    // Waits until the whole screen of a page stands: row 1 of the pane ends
    // with the text, the last row of the page shows `lastRow` and the status
    // line `statusRow` (the terminal may show a part of what the program
    // sent, and the rows are sent from the top down). The screen as it was
    // then.
    std::vector<std::string> WaitForPage(const std::string& ending, const std::string& lastRow,
                                         const std::string& statusRow) {
        std::vector<std::string> screen;
        if (!WaitFor([&] {
                screen = Screen();
                return screen.size() == 25 && TrimRight(screen[0]).ends_with(ending) &&
                       TrimRight(screen[23]) == lastRow && TrimRight(screen[24]) == statusRow;
            }))
            ADD_FAILURE() << "the page with \"" << ending << "\" was never drawn";
        return screen;
    }

    // The cursor as "x,y" from 0, once it stands at `expected` or time runs out.
    std::string WaitForCursor(const std::string& expected) {
        std::string cursor;
        WaitFor([&] {
            cursor = TrimRight(Tmux("display-message -p -t reader '#{cursor_x},#{cursor_y}'"));
            if (!cursor.empty() && cursor.back() == '\n')
                cursor.pop_back();
            return cursor == expected;
        });
        return cursor;
    }

    testsupport::TempDir dir;
    std::string socket;
};

TEST_F(Terminal, RowsStandWhereTheyBelong) {
    const std::string sample =
        testsupport::ReadBytes(std::filesystem::path(TIMBRALE_SOURCE_DIR) / "samples/LISEZMOI.TXT");
    ASSERT_FALSE(sample.empty());
    testsupport::WriteBytes(dir / "LISEZMOI.TXT", sample);
    const std::vector<std::string> text = SampleRows(sample);
    ASSERT_EQ(text.size(), 92u);

    const std::string command =
        "cd " + testsupport::ShellQuote(dir.path().string()) + " && LANG=C.UTF-8 " +
        testsupport::ShellQuote(ReaderProgram().string()) + " LISEZMOI.TXT; echo EXIT=$?; sleep 30";
    Tmux("new-session -d -x 80 -y 25 -s reader " + testsupport::ShellQuote(command));

    const std::string status =
        "<TMBTEXTE.exe>  (C) TIMBRALE 1994; Reading of ASCII files;            F1=Help";
    const std::string header = "LISEZMOI.TXT, " + std::to_string(sample.size()) + ", ";
    for (int page : {1, 2, 4, 3}) {
        if (page == 2)
            Tmux("send-keys -t reader NPage");
        if (page == 4)
            Tmux("send-keys -t reader End");
        if (page == 3)
            Tmux("send-keys -t reader PPage");
        const std::vector<std::string> screen =
            WaitForPage(Indicator(page), text[static_cast<std::size_t>(page * 23 - 1)], status);
        ASSERT_EQ(screen.size(), 25u);
        EXPECT_TRUE(screen[0].starts_with(header)) << screen[0];
        // The cursor waits at the start of the page, column 1 of row 2.
        EXPECT_EQ(WaitForCursor("0,1"), "0,1") << "page " << page;
        EXPECT_NE(screen[0].find("; Number of pages: 4;"), std::string::npos) << screen[0];
        EXPECT_EQ(screen[0].size(), 79u) << "the page indicator ends at column 79";
        for (int i = 1; i <= 23; ++i)
            EXPECT_EQ(TrimRight(screen[static_cast<std::size_t>(i)]),
                      text[static_cast<std::size_t>((page - 1) * 23 + i - 1)])
                << "page " << page << ", row " << i + 1;
        EXPECT_EQ(TrimRight(screen[24]), status) << "page " << page;
    }
    // Code page 850 letters and frame characters of the text, as Unicode.
    EXPECT_NE(text[3].find("lit \u00e0 haute"), std::string::npos);
    EXPECT_NE(text[31].find("\u250c\u2500\u2500"), std::string::npos);

    // The page entry: the prompt on row 25, the digits from column 15.
    Tmux("send-keys -t reader Enter 2");
    std::vector<std::string> screen;
    WaitFor([&] {
        screen = Screen();
        return screen.size() == 25 && TrimRight(screen[24]) == "Page number ? 2";
    });
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(TrimRight(screen[24]), "Page number ? 2");
    EXPECT_EQ(WaitForCursor("15,24"), "15,24");
    Tmux("send-keys -t reader Enter");
    // The status line comes back with the page.
    screen = WaitForPage(Indicator(2), text[2 * 23 - 1], status);
    EXPECT_EQ(TrimRight(screen.at(24)), status);

    Tmux("send-keys -t reader Escape");
    const bool ended = WaitFor([&] {
        for (const std::string& row : Screen())
            if (row.find("EXIT=0") != std::string::npos)
                return true;
        return false;
    });
    EXPECT_TRUE(ended) << "tmbtexte did not end with exit code 0 after Escape";
}

} // namespace
} // namespace textread_test
