// tmbtexte on a real terminal (tmux, 80 x 25): the header, the page and the
// status line stand on rows 1, 2-24 and 25, the text's code page 850
// characters show as their Unicode forms, and the screen never scrolls.
#include "platform/code_page.h"
#include "tests/support/eventually.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"
#include "tests/textread/reader_run.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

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
        if (!testsupport::HaveTmux())
            GTEST_SKIP() << "tmux is not installed";
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        return testsupport::Eventually(condition, testsupport::paneTimeout);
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
                screen = pane->Rows();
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
            cursor = pane->Cursor();
            return cursor == expected;
        });
        return cursor;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::TmuxPane> pane;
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
    pane = std::make_unique<testsupport::TmuxPane>(dir.path(), command);

    const std::string status =
        "<TMBTEXTE.exe>  (C) TIMBRALE 1994; Reading of ASCII files;            F1=Help";
    const std::string header = "LISEZMOI.TXT, " + std::to_string(sample.size()) + ", ";
    for (int page : {1, 2, 4, 3}) {
        if (page == 2)
            pane->Keys("NPage");
        if (page == 4)
            pane->Keys("End");
        if (page == 3)
            pane->Keys("PPage");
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
    pane->Keys("Enter 2");
    std::vector<std::string> screen;
    WaitFor([&] {
        screen = pane->Rows();
        return screen.size() == 25 && TrimRight(screen[24]) == "Page number ? 2";
    });
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(TrimRight(screen[24]), "Page number ? 2");
    EXPECT_EQ(WaitForCursor("15,24"), "15,24");
    pane->Keys("Enter");
    // The status line comes back with the page.
    screen = WaitForPage(Indicator(2), text[2 * 23 - 1], status);
    EXPECT_EQ(TrimRight(screen.at(24)), status);

    pane->Keys("Escape");
    const bool ended = WaitFor([&] {
        for (const std::string& row : pane->Rows())
            if (row.find("EXIT=0") != std::string::npos)
                return true;
        return false;
    });
    EXPECT_TRUE(ended) << "tmbtexte did not end with exit code 0 after Escape";
}

} // namespace
} // namespace textread_test
