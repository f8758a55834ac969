// CUSTOMISE: the three directories in the field editor, the values the
// editor loop refuses, and the directories created for the changed ones.
#include "tests/install/install_run.h"
#include "tests/support/speech_driver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace install_test {
namespace {

// Row of the work area's window (rows 8 to 20 of the screen).
int WindowRow(int r) {
    return 7 + r;
}

struct CustomiseRun {
    InstallRun run;
    Step done; // the screen before "Press <Return> to continue" is answered
};

// CUSTOMISE from the main menu with the keys of the three fields, then
// Return to continue and EXIT.
CustomiseRun Customise(const Machine& machine, const std::string& fieldKeys,
                       const std::map<std::string, std::string>& env = {},
                       const std::string& drives = "") {
    const std::string keys = enter + fieldKeys + enter + end + enter;
    CustomiseRun result;
    result.run = drives.empty() ? machine.Install(keys, {}, env)
                                : RunProgram("tmbinstall", machine.disk1, drives, {}, keys, env);
    const std::vector<Step>& steps = result.run.steps;
    if (steps.size() >= 4)
        result.done = steps[steps.size() - 4];
    return result;
}

TEST(Customise, TheFormAndTheValuesAcceptedAsShown) {
    Machine machine;
    CustomiseRun c = Customise(machine, enter + enter + enter);
    EXPECT_EQ(c.run.result.exitCode, 0) << c.run.result.err;
    const Step& first = c.run.steps[1];
    EXPECT_EQ(Row(first, WindowRow(1)),
              WorkAreaRow("Type in the complete name of the directory in which you wish to"));
    EXPECT_EQ(Row(first, WindowRow(2)), WorkAreaRow("      copy the main files of the software"));
    // The field: the value then blanks to the width of 70, blinking.
    EXPECT_EQ(Row(first, WindowRow(3)), WorkAreaRow("c:\\timbrale"));
    EXPECT_EQ(AttributeAt(first, 5, WindowRow(3)), 0x87);
    EXPECT_EQ(AttributeAt(first, 74, WindowRow(3)), 0x87);
    EXPECT_EQ(AttributeAt(first, 75, WindowRow(3)), 0x07);
    const Step& second = c.run.steps[2];
    EXPECT_EQ(Row(second, WindowRow(5)), WorkAreaRow("      copy the program batch files"));
    EXPECT_EQ(Row(second, WindowRow(6)), WorkAreaRow("c:\\"));
    EXPECT_EQ(AttributeAt(second, 5, WindowRow(3)), 0x07);
    EXPECT_EQ(Row(c.run.steps[3], WindowRow(8)), WorkAreaRow("      copy the utilities"));
    EXPECT_EQ(Row(c.run.steps[3], WindowRow(9)), WorkAreaRow("c:\\tmbutil"));
    // Nothing changed: nothing created, nothing said; then the prompt.
    EXPECT_EQ(Row(c.done, WindowRow(10)), WorkAreaRow(""));
    EXPECT_EQ(Row(c.done, WindowRow(11)), WorkAreaRow("Press <Return> to continue"));
    EXPECT_TRUE(std::filesystem::is_empty(machine.c));
}

TEST(Customise, ATrailingBackslashIsRemovedAndTheDirectoryCreated) {
    Machine machine;
    CustomiseRun c = Customise(machine, enter + end + "bat\\" + enter + enter);
    EXPECT_EQ(c.run.result.exitCode, 0) << c.run.result.err;
    EXPECT_EQ(Row(c.done, WindowRow(10)), WorkAreaRow("Creation of the directory c:\\bat"));
    EXPECT_EQ(Row(c.done, WindowRow(12)), WorkAreaRow("Press <Return> to continue"));
    EXPECT_TRUE(std::filesystem::is_directory(machine.c / "bat"));
}

TEST(Customise, TheEditorLoopRefusesSilently) {
    Machine machine;
    const std::filesystem::path d = machine.dir / "d";
    std::filesystem::create_directories(d);
    const std::string drives = machine.Drives() + ";D=" + d.string();
    struct Case {
        const char* what;
        std::string keys; // of the main directory's field
        std::string created;
    };
    const std::vector<Case> cases = {
        // e:\x refused; the same field then takes d:\x.
        {"drive E refused, D taken", ctrlY + "e:\\x" + enter + del + "d" + enter, "d:\\x"},
        // c:tmb refused; c:\tmb taken.
        {"no backslash after the colon", ctrlY + "c:tmb" + enter + right + right + "\\" + enter,
         "c:\\tmb"},
        // A space and a sign are no drive letters, though neither is above D.
        {"no drive letter",
         ctrlY + " :\\x" + enter + ctrlY + "@:\\x" + enter + ctrlY + "c:\\sp" + enter, "c:\\sp"},
        // Too short, then a colon missing.
        {"too short, no colon", ctrlY + "c" + enter + "x\\" + enter + ctrlY + "c:\\t" + enter,
         "c:\\t"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        CustomiseRun c = Customise(machine, t.keys + enter + enter, {}, drives);
        EXPECT_EQ(c.run.result.exitCode, 0) << c.run.result.err;
        // No message for the refused values; one for the directory made.
        EXPECT_EQ(Row(c.done, WindowRow(4)), WorkAreaRow("Type in the complete name of the "
                                                         "directory in which you wish to"));
        EXPECT_EQ(Row(c.done, WindowRow(10)),
                  WorkAreaRow("Creation of the directory " + t.created));
        EXPECT_EQ(c.run.Bells(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(d / "x"));
    EXPECT_TRUE(std::filesystem::is_directory(machine.c / "tmb"));
    EXPECT_TRUE(std::filesystem::is_directory(machine.c / "t"));
    EXPECT_TRUE(std::filesystem::is_directory(machine.c / "sp"));
}

TEST(Customise, ADirectoryThatCannotBeMade) {
    Machine machine;
    // The parent is missing: the value is kept, the message said.
    CustomiseRun c = Customise(machine, ctrlY + "c:\\no\\such" + enter + enter + enter);
    EXPECT_EQ(c.run.result.exitCode, 0) << c.run.result.err;
    EXPECT_EQ(Row(c.done, WindowRow(10)),
              WorkAreaRow("Indeterminate error, unsuccessful installation..."));
}

TEST(Customise, WhatIsSpoken) {
    testsupport::SpeechDriver driver;
    ASSERT_TRUE(driver.Running());
    Machine machine;
    CustomiseRun c = Customise(machine, enter + ctrlY + "c:\\b" + enter + enter, driver.Env());
    EXPECT_EQ(c.run.result.exitCode, 0) << c.run.result.err;
    const std::vector<std::string> calls = driver.Calls();
    const std::vector<std::string> expected = {
        "1A 00 Type in the complete name of the directory in which you wish to",
        "1A 00       copy the main files of the software",
        "1A 00 c:\\x5Ctimbrale",
        "1A 00 Type in the complete name of the directory in which you wish to",
        "1A 00       copy the program batch files",
        "1A 00 c:\\x5C",
        "1A 00 Type in the complete name of the directory in which you wish to",
        "1A 00       copy the utilities",
        "1A 00 c:\\x5Ctmbutil",
        "1A 00 Creation of the directory c:\\x5Cb",
        "1A 00 Press <Return> to continue",
    };
    const auto at = std::find(calls.begin(), calls.end(), expected.front());
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(std::vector<std::string>(
                  at, at + std::min<std::ptrdiff_t>(calls.end() - at,
                                                    static_cast<std::ptrdiff_t>(expected.size()))),
              expected);
}

} // namespace
} // namespace install_test
