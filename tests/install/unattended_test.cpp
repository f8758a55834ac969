// The unattended installation: its two parameters, and the keys it places in
// the keyboard buffer for each action.
#include "tests/install/install_run.h"

#include <gtest/gtest.h>

namespace install_test {
namespace {

TEST(Unattended, TheParametersAreChecked) {
    Machine machine;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"KEYNOTSA", "0"}, 1},
        {{"KEYNOTSA", "21"}, 1},
        {{"NOSUCH", "2"}, 1},
        {{"OTHER DRIVERS", "2"}, 1},
        {{"KEYNOTSA", "two"}, 1},
        {{"KEYNOTSA", "258"}, 1}, // not cut to 8 bits: 258 is no option 2
        {{"KEYNOTSA", ""}, 1},
        {{"KEYNOTSA"}, 0},
        {{"KEYNOTSA", "2", "3"}, 0},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& arg : c.args)
            trace += "<" + arg + ">";
        SCOPED_TRACE(trace);
        InstallRun run = machine.Install("", c.args);
        EXPECT_EQ(run.result.exitCode, c.exitCode) << run.result.err;
        EXPECT_EQ(run.Bells(), 1);
        EXPECT_TRUE(run.Keys().empty());
        EXPECT_TRUE(std::filesystem::is_empty(machine.c));
    }
}

// The keys the run reads up to the driver windows' end: Return for the main
// program's prompt, the driver's function key, the option's, two Returns,
// then End and Return out of the window.
TEST(Unattended, TheKeysPreparedForTheMainProgramAndTheDriver) {
    for (const std::string name : {"KEYNOTSA", "keynotsa", "KeyNotSaTooLong"}) {
        SCOPED_TRACE(name);
        Machine machine;
        MakeFile(machine.disk1 / "program" / "TIMBRALE.COM", "main");
        InstallRun run = machine.Install("", {name, "2"});
        if (name == "KeyNotSaTooLong") {
            // Cut to 10 characters, "KEYNOTSATO" is no driver.
            EXPECT_EQ(run.result.exitCode, 1);
            continue;
        }
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        const std::vector<std::string> keys = run.Keys();
        const std::vector<std::string> expected = {"0D", "00 3E", "00 3C", "0D",
                                                   "0D", "00 4F", "0D"};
        ASSERT_GE(keys.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 7), expected);
        EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRALE.COM"), "main");
        // The end signal, then the cleared screen.
        const std::string signal = "sound 500\ndelay 500\nnosound\ndelay 250\n"
                                   "sound 250\ndelay 500\nnosound\ndelay 250\n"
                                   "sound 500\ndelay 500\nnosound\ndelay 250\n"
                                   "sound 500\ndelay 500\nnosound\ndelay 250\nscreen\n";
        EXPECT_NE(run.log.find(signal), std::string::npos);
        EXPECT_EQ(run.Last().screen, std::vector<std::string>(25, ""));
    }
}

TEST(Unattended, AWrongDisketteTakesThePreparedReturn) {
    // Diskette 2 in the drive: the request takes the prepared Return and asks
    // again; with no key left the run ends at the next key read.
    Machine machine;
    const std::string drives =
        "A=" + machine.disk2.string() + "|" + machine.disk1.string() + ";C=" + machine.c.string();
    InstallRun run = RunProgram("tmbinstall", machine.disk1, drives, {"KEYNOTSA", "2"}, "");
    ASSERT_FALSE(run.steps.empty());
    EXPECT_NE(Row(run.steps[0], 9).find("Insert the diskette <TIMBRALE #1> in drive"),
              std::string::npos);
    EXPECT_EQ(run.Keys(), std::vector<std::string>{"0D"});
    EXPECT_EQ(run.result.exitCode, 100);
    EXPECT_FALSE(std::filesystem::exists(machine.c / "timbrale"));
}

} // namespace
} // namespace install_test
