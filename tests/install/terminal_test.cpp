// tmbinstall in a real terminal (tmux, 80 x 25): the title, the menu box in
// box-drawing characters, the highlighted item, and F12 changing diskettes.
#include "tests/install/install_run.h"
#include "tests/support/eventually.h"
#include "tests/support/shell.h"
#include "tests/support/tmux_pane.h"

#include <gtest/gtest.h>
#include <memory>

namespace install_test {
namespace {

class InstallTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::HaveTmux())
            GTEST_SKIP() << "tmux is not installed";
    }
    void Start(const std::string& command) {
        pane = std::make_unique<testsupport::TmuxPane>(machine.dir.path(), command);
    }
    // Waits until some row holds the text; the screen as it was then.
    std::vector<std::string> WaitFor(const std::string& text) {
        std::vector<std::string> screen;
        if (!testsupport::Eventually(
                [&] {
                    screen = pane->Rows();
                    for (const std::string& row : screen)
                        if (row.find(text) != std::string::npos)
                            return true;
                    return false;
                },
                testsupport::paneTimeout))
            ADD_FAILURE() << "\"" << text << "\" was never shown";
        return screen;
    }

    Machine machine;
    std::unique_ptr<testsupport::TmuxPane> pane;
};

TEST_F(InstallTerminal, MenuAndDisketteChange) {
    MakeFile(machine.disk1 / "program" / "TIMBRALE.COM", "main");
    const std::string command =
        "cd " + testsupport::ShellQuote(machine.disk1.string()) + " && LANG=C.UTF-8 " +
        "TIMBRALE_DRIVES=" + testsupport::ShellQuote(machine.Drives()) + " " +
        testsupport::ShellQuote(testsupport::Program("tmbinstall").string()) +
        "; echo EXIT=$?; sleep 30";
    Start(command);

    std::vector<std::string> screen = WaitFor("Allows to specify the various directory names");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[1], "         Installation of TIMBRALE version 2.10");
    EXPECT_EQ(screen[2], "              Copyright (C) TIMBRALE");
    EXPECT_EQ(screen[5], std::string(29, ' ') + "┌────────────────────┐");
    EXPECT_EQ(screen[6], std::string(29, ' ') + "│     CUSTOMISE      │");
    EXPECT_EQ(screen[21], std::string(29, ' ') + "└────────────────────┘");
    // CUSTOMISE in black on light grey, TIMBRALE in the terminal's colours.
    const std::vector<std::string> coloured = pane->Rows(true);
    ASSERT_EQ(coloured.size(), 25u);
    EXPECT_NE(coloured[6].find("\x1b[30m\x1b[47mCUSTOMISE"), std::string::npos) << coloured[6];
    EXPECT_EQ(coloured[8].find("47m"), std::string::npos) << coloured[8];

    // F12: diskette 2 in the drive; TIMBRALE asks for diskette 1.
    pane->Keys("F12 Down Enter");
    screen = WaitFor("Insert the diskette <TIMBRALE #1> in drive");
    // F12 twice (3, then 1) and Return: the copy.
    pane->Keys("F12 F12 Enter");
    screen = WaitFor("Copy is over! Press <Return> :");
    EXPECT_NE(screen[10].find("Copying the file: TIMBRALE.COM"), std::string::npos) << screen[10];
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRALE.COM"), "main");
    pane->Keys("Enter End Enter");
    WaitFor("EXIT=0");
}

} // namespace
} // namespace install_test
