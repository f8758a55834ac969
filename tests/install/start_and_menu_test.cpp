// tmbinstall's start: where it may be started, the title, the main menu and
// what it speaks.
#include "tests/install/install_run.h"
#include "tests/support/speech_driver.h"

#include <gtest/gtest.h>

namespace install_test {
namespace {

// Compared with the whole of row 1, so a change of the program's wording has to be repeated here.
const std::string rootMessage =
    "<INSTALL> must be typed when at the root of the drive containing the diskette...";

// The main menu's EXIT: End, then Return.
const std::string exitKeys = end + enter;

// Both A: and B: are accepted, but only at their root. The directory elsewhere belongs to none of
// the drives passed in, so the program cannot name its place and gives a different message from
// the one for a wrong directory.
TEST(InstallStart, OnlyTheRootOfDriveAOrB) {
    Machine machine;
    std::filesystem::create_directories(machine.disk1 / "INSTALL");
    const std::filesystem::path b = machine.dir / "b", elsewhere = machine.dir / "elsewhere";
    MakeDiskette(b, "TIMBRALE #1");
    std::filesystem::create_directories(elsewhere);
    const std::string drives = machine.Drives() + ";B=" + b.string();
    struct Case {
        const char* what;
        std::filesystem::path start;
        std::string firstRow; // row 1 of the final screen
    };
    const std::vector<Case> cases = {
        {"the root of A: the menu, then EXIT clears the screen", machine.disk1, ""},
        {"the root of B", b, ""},
        {"\\INSTALL of A", machine.disk1 / "INSTALL", rootMessage},
        {"the root of C", machine.c, rootMessage},
        {"a directory on no drive", elsewhere, "Cannot detect the current directory..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same exit keys are supplied in each case; a refused start must leave them unread.
        InstallRun run = RunProgram("tmbinstall", c.start, drives, {}, exitKeys);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Row(run.Last(), 1), c.firstRow);
        // The messages end the program at once, without a key.
        EXPECT_EQ(run.Keys().size(), c.firstRow.empty() ? 2u : 0u);
        if (c.firstRow.empty()) {
            EXPECT_EQ(run.Last().screen, std::vector<std::string>(25, ""));
        }
    }
}

// The first step holds the screen as it stood before any key took effect. Items are on every
// second row from 7 to 21, centred in the 20 columns from 31 to 50: TIMBRALE has 8 letters, so it
// starts at 31 + (20 - 8) / 2 = 37.
TEST(InstallStart, TheTitleAndTheMainMenu) {
    Machine machine;
    InstallRun run = machine.Install(exitKeys);
    ASSERT_GE(run.steps.size(), 1u);
    const Step& menu = run.steps[0];
    EXPECT_EQ(Row(menu, 2), "         Installation of TIMBRALE version 2.10");
    EXPECT_EQ(Row(menu, 3), "              Copyright (C) TIMBRALE");
    const std::string inside = std::string(20, ' ');
    EXPECT_EQ(Row(menu, 6), std::string(29, ' ') + "┌" + "────────────────────" + "┐");
    EXPECT_EQ(Row(menu, 22), std::string(29, ' ') + "└" + "────────────────────" + "┘");
    EXPECT_EQ(Row(menu, 8), std::string(29, ' ') + "│" + inside + "│");
    const std::vector<std::pair<std::string, int>> items = {
        {"CUSTOMISE", 36}, {"TIMBRALE", 37}, {"DRIVERS", 37},     {"PROFILES", 37},
        {"UTILITIES", 36}, {"MANUAL", 38},   {"WINDOWS 3.1", 35}, {"EXIT", 39}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].first);
        EXPECT_EQ(ColumnOf(menu, 7 + 2 * static_cast<int>(i), items[i].first), items[i].second);
    }
    // 70h is the inverse of the normal 07h and marks the highlighted item; at the start that is
    // CUSTOMISE, on row 7.
    EXPECT_EQ(AttributeAt(menu, 36, 7), 0x70);
    EXPECT_EQ(AttributeAt(menu, 37, 9), 0x07);
    EXPECT_EQ(AttributeAt(menu, 30, 6), 0x07);
    EXPECT_EQ(ColumnOf(menu, 25, "Allows to specify the various directory names used."), 15);
}

// Nine keys are read: Escape, Up, five Returns, End and Return. The first Return opens CUSTOMISE
// and the other four accept what it shows, so step 7, counted from 0, is the menu as it stands
// before End is pressed.
TEST(InstallStart, EveryActionComesBackToTheNextItem) {
    Machine machine;
    // CUSTOMISE accepted as shown, then the highlight is on TIMBRALE; Escape
    // and Up on item 1 beep first.
    InstallRun run =
        machine.Install(escape + up + enter + enter + enter + enter + enter + exitKeys);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::vector<std::string> keys = run.Keys();
    ASSERT_EQ(keys.size(), 9u);
    // The bells of a step are those its key caused, so one each is due to Escape and Up.
    EXPECT_EQ(run.steps[0].bells + run.steps[1].bells, 2);
    const Step& back = run.steps[7];
    EXPECT_EQ(ColumnOf(back, 9, "TIMBRALE"), 37);
    // The highlight has moved on by one item, and the old item must have gone back to the normal
    // attribute.
    EXPECT_EQ(AttributeAt(back, 37, 9), 0x70);
    EXPECT_EQ(AttributeAt(back, 36, 7), 0x07);
    EXPECT_EQ(Row(back, 25),
              std::string(16, ' ') + "Installs the main program and its related files.");
    // The work area is gone, the menu box is back.
    EXPECT_EQ(Row(back, 6), std::string(29, ' ') + "┌" + "────────────────────" + "┐");
}

// Each case begins with a function key and no Return, so the chosen action must already be visible
// in step 1, the screen after that first key.
TEST(InstallStart, FunctionKeysChooseAtOnce) {
    Machine machine;
    struct Case {
        const char* what;
        std::string keys;
        std::string shown; // on a screen after the choice
    };
    const std::vector<Case> cases = {
        {"F3 opens the driver window", FunctionKey(3) + end + enter + exitKeys, "MELO_P8M"},
        {"Shift+F2 installs the main program", ShiftFunctionKey(2) + enter + exitKeys,
         "Copy is over! Press <Return> :"},
        {"F1 customises", FunctionKey(1) + enter + enter + enter + enter + exitKeys,
         "Type in the complete name of the directory in which you wish to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRun run = machine.Install(c.keys);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_GE(run.steps.size(), 2u);
        bool found = false;
        // The text may be on whichever row the action puts it, so the whole screen is searched.
        for (const std::string& row : run.steps[1].screen)
            found = found || row.find(c.shown) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_EQ(run.Bells(), 0);
    }
    // F9 and Ctrl+F1 in the menu of 8 beep.
    InstallRun refused = machine.Install(FunctionKey(9) + CtrlFunctionKey(1) + exitKeys);
    EXPECT_EQ(refused.result.exitCode, 0) << refused.result.err;
    // One bell for each refused key; the menu stays open and the exit keys still work.
    EXPECT_EQ(refused.Bells(), 2);
}

// Down and End each speak the newly highlighted item followed by its description, and items that
// End jumps over are not spoken. The log has one "03 00" line for each of the three keys,
// including the final Return.
TEST(InstallStart, TheMenuIsSpokenItemByItem) {
    testsupport::SpeechDriver driver;
    // The run gets the driver's settings from Env, so the driver has to be up before the program
    // starts.
    ASSERT_TRUE(driver.Running());
    Machine machine;
    InstallRun run = machine.Install(down + exitKeys, {}, driver.Env());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::vector<std::string> expected = {
        "1A 00 Installation of TIMBRALE version 2.10",
        "1A 00 Copyright (C) TIMBRALE",
        "1A 00 CUSTOMISE",
        "1A 00 Allows to specify the various directory names used.",
        "03 00",
        "1A 00 TIMBRALE",
        "1A 00 Installs the main program and its related files.",
        "03 00",
        "1A 00 EXIT",
        "1A 00 Exits the installation program.",
        "03 00",
    };
    // The whole list is compared, so an extra, missing or reordered call fails the test.
    EXPECT_EQ(driver.Calls(), expected);
}

} // namespace
} // namespace install_test
