// tmbdoc on a real terminal (tmux, 80 x 25) with the suite's own manual: the
// status line with its separators on row 1, the contents below it, a chapter
// with its accented letters, the key hints, and the way out.
#include "platform/code_page.h"
#include "tests/manual/doc_run.h"
#include "tests/support/eventually.h"
#include "tests/support/shell.h"
#include "tests/support/tmux_pane.h"

#include <memory>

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
        std::filesystem::create_directory(dir / "doc");
        for (const tmbdoc::ManualFileEntry& entry : tmbdoc::ManualFileTable)
            std::filesystem::copy_file(std::filesystem::path(TIMBRALE_MANUAL_DIR) /
                                           std::string(entry.fileName),
                                       dir / "doc" / std::string(entry.fileName));
    }
    // The screen once row 1 reads `title` and `row` reads `text`, or as it was
    // when time ran out.
    std::vector<std::string> WaitFor(const std::string& title, int row, const std::string& text) {
        std::vector<std::string> screen;
        if (!testsupport::Eventually(
                [&] {
                    screen = pane->Rows();
                    return screen.size() == 25 && TrimRight(screen[0]) == title &&
                           TrimRight(screen[static_cast<std::size_t>(row - 1)]) == text;
                },
                testsupport::paneTimeout))
            ADD_FAILURE() << "never shown: \"" << title << "\" with \"" << text << "\" on row "
                          << row;
        return screen;
    }
    // The cursor as "x,y" from 0, once it stands at `expected` or time runs out.
    std::string Cursor(const std::string& expected) {
        std::string cursor;
        testsupport::Eventually(
            [&] {
                cursor = pane->Cursor();
                return cursor == expected;
            },
            testsupport::paneTimeout);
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
    std::unique_ptr<testsupport::TmuxPane> pane;
};

TEST_F(Terminal, ShippedManualShowsAsItShould) {
    const std::vector<std::string> contents = Shown("timbral0.txt");
    const std::vector<std::string> chapter = Shown("timbral1.txt");
    ASSERT_GE(contents.size(), 24u);
    const std::string command =
        "cd " + testsupport::ShellQuote((dir / "doc").string()) + " && LANG=C.UTF-8 " +
        testsupport::ShellQuote(DocProgram().string()) + "; echo EXIT=$?; sleep 30";
    pane = std::make_unique<testsupport::TmuxPane>(dir.path(), command);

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
    pane->Keys("Down Down Down Down Enter");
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

    pane->Keys("F1");
    WaitFor(TrimRight(textHintsRow), 2, "I.2 Every message is spoken");
    pane->Keys("Escape");
    WaitFor(Title(true, 5), 25, contents[23]);
    EXPECT_EQ(Cursor("0,5"), "0,5") << "back on the row of contents line 5";
    pane->Keys("Escape");
    EXPECT_TRUE(pane->WaitFor("EXIT=0")) << "tmbdoc did not end with exit code 0 after Escape";
}

} // namespace
} // namespace manual_test
