// The ranges of --rate and --pitch, engine by engine, as the README gives them.
#include "speechdrv/options.h"
#include "tests/speechdrv/stand_in.h"

#include <gtest/gtest.h>

namespace speechtest {
namespace {

// A refusal is looked for inside the message, so a case may give only its beginning and leave the
// rest open.
struct RangeCase {
    std::vector<std::string> arguments;
    const char* refusal; // part of the message, nullptr when accepted
};

// Each limit is tried on both sides, such as 80 and 79 or 450 and 451 for espeak, whose range also
// applies when no --engine is given. The pairs with --engine first and last matter too: "--rate 79
// --engine none" passes although 79 is too low for espeak, so a range can be checked only once the
// whole command line is read.
TEST(OptionRanges, EachEngineTakesItsOwnRange) {
    const RangeCase cases[] = {
        {{"--rate", "80"}, nullptr},
        {{"--rate", "450"}, nullptr},
        {{"--rate", "79"}, "--rate takes 80 to 450 words a minute with --engine espeak, not 79"},
        {{"--rate", "451"}, "--rate takes 80 to 450"},
        {{"--rate", "-1"}, "--rate takes 80 to 450"},
        {{"--pitch", "0"}, nullptr},
        {{"--pitch", "100"}, nullptr},
        {{"--pitch", "101"}, "--pitch takes 0 to 100 with --engine espeak, not 101"},
        {{"--pitch", "-1"}, "--pitch takes 0 to 100"},
        {{"--engine", "speechd", "--rate", "-100", "--pitch", "100"}, nullptr},
        {{"--rate", "-100", "--pitch", "100", "--engine", "speechd"}, nullptr},
        {{"--engine", "speechd", "--rate", "-101"},
         "--rate takes -100 to 100 with --engine speechd"},
        {{"--engine", "speechd", "--pitch", "101"}, "--pitch takes -100 to 100"},
        {{"--engine", "none", "--rate", "20"}, nullptr},
        {{"--engine", "none", "--rate", "2000"}, nullptr},
        {{"--engine", "none", "--rate", "19"}, "--rate takes 20 to 2000 words a minute"},
        {{"--engine", "none", "--pitch", "101"}, "--pitch takes 0 to 100"},
        {{"--rate", "79", "--engine", "none"}, nullptr},
        {{"--rate", "20", "--engine", "espeak"}, "--rate takes 80 to 450"},
    };
    for (const RangeCase& c : cases) {
        std::string shown;
        for (const auto& argument : c.arguments)
            shown += argument + " ";
        // Fresh options for each case, so that an engine or rate from one case cannot change the
        // range of the next.
        tmbspeak::Options options;
        std::string error;
        bool accepted = tmbspeak::ParseOptions(c.arguments, options, error);
        EXPECT_EQ(accepted, c.refusal == nullptr) << shown << error;
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << shown << error;
        }
    }
}

using OptionRangesRun = StandInTest;

// Runs the program itself: besides the message and exit code 2, a refused start must leave no
// int60 entry in the runtime directory.
TEST_F(OptionRangesRun, AValueOutOfRangeIsRefusedWithTheUsage) {
    auto run = RunTmbspeak({"--foreground", "--engine", "none", "--pitch", "101"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--pitch takes 0 to 100"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: tmbspeak"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir() / "int60"));
}

} // namespace
} // namespace speechtest
