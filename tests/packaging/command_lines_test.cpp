// The host's own command answers --help and --version as Linux users expect;
// the DOS programs keep their command lines, where --help is a file name.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace packagingtest {
namespace {

// Both answers are taken from the build's own program, not an installed copy.
TEST(HostCommand, AnswersVersionWithThePackagesVersionAndItsEngines) {
    auto version = testsupport::RunBinary(testsupport::Program("tmbspeak"), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // rfind with position 0 can match only at the start, so 0 means the output begins with this
    // text: the version line, directly followed by the line of engines.
    EXPECT_EQ(version.out.rfind(std::string("tmbspeak (TIMBRALE utilities) ") + TIMBRALE_VERSION +
                                    "\nengines:",
                                0),
              0u)
        << version.out;
    // The blank before and the line end after let this match only where "none" is the last word of
    // a line.
    EXPECT_NE(version.out.find(" none\n"), std::string::npos)
        << "the silent engine is always there";
    EXPECT_EQ(version.err, "");
}

TEST(HostCommand, AnswersHelpWithItsUsageOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        auto run = testsupport::RunBinary(testsupport::Program("tmbspeak"), {help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_EQ(run.out.rfind("usage: tmbspeak ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    }
    // A value on an option that takes none is a usage error: exit code 2, with the reason on
    // standard error.
    auto wrong = testsupport::RunBinary(testsupport::Program("tmbspeak"), {"--version=1"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--version takes no value"), std::string::npos) << wrong.err;
}

struct DosCase {
    const char* program;
    const char* answer; // what the program says of a file called --help
};

class DosCommandLine : public ::testing::TestWithParam<DosCase> {};

TEST_P(DosCommandLine, TakesHelpAndVersionAsFileNames) {
    // The programs work in a scratch folder of the test's own, where no file is called --help or
    // --version.
    testsupport::TempDir dir;
    testsupport::RunOptions options;
    options.workDir = dir.path();
    for (const char* word : {"--help", "--version"}) {
        auto run =
            testsupport::RunBinary(testsupport::Program(GetParam().program), {word}, options);
        // A missing file still ends with exit code 0 here, so only the text tells a file name from
        // an option.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(GetParam().answer), std::string::npos) << word << ":\n" << run.out;
        EXPECT_EQ(run.out.find("usage"), std::string::npos) << run.out;
    }
}

// The program's name ends the test's name, which googletest wants unique and free of punctuation,
// so a second case for one program would need another name.
INSTANTIATE_TEST_SUITE_P(EveryDosProgram, DosCommandLine,
                         ::testing::Values(DosCase{"tmbtexte", "not found..."},
                                           DosCase{"tmbraprt", "No profile found."},
                                           DosCase{"tmbcnv20", "No profile found."},
                                           DosCase{"tmbdicnv", "Error in this operation..."}),
                         [](const auto& info) { return std::string(info.param.program); });

} // namespace
} // namespace packagingtest
