// tmbraprt run as a user runs it: profiles in a temporary directory, the
// reports and the final screen out.
#include "tests/report/tmbraprt_fixture.h"
#include "tests/support/speech_driver.h"

#include <gtest/gtest.h>

namespace {

using profile_test::MakeProfile;
using report_test::Alpha;
using report_test::Has;
using report_test::ReportLines;
using report_test::Row;
using report_test::separator;
using report_test::TmbraprtTest;

// Follows two valid profiles from file to report and screen, next to two files that must be passed
// over without a message.
TEST_F(TmbraprtTest, ReportsEveryProfileOfLayoutTwoAndSkipsOthers) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile({{1179, 9}}));
    // Both files have the right extension and contain zeros like an empty profile, so their length
    // is what sets them apart.
    testsupport::WriteBytes(dir / "OLD.PFL", std::string(1133, '\0'));
    testsupport::WriteBytes(dir / "ODD.PFL", std::string(1401, '\0'));

    const auto result = Run({"*"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(Exists("OLD.RPT"));
    EXPECT_FALSE(Exists("ODD.RPT"));

    const std::vector<std::string> alpha = ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT"));
    ASSERT_EQ(alpha.size(), 594u) << "one key line more than an empty profile";
    EXPECT_EQ(alpha[1], "          REPORT OF THE PROFILE <ALPHA>");
    EXPECT_EQ(alpha[11], "(q) :");
    // Each key name is right-aligned in a column of 15 characters, and the grey up arrow appears
    // as "uar".
    EXPECT_EQ(alpha[12], "             f1              a            uar");
    EXPECT_TRUE(Has(alpha, "(Toggle keys) : <on>"));
    // Bytes 1022 and 1024 are delimiters 1 and 3 of colour bar 1; the other four are zero bytes.
    // They are joined in as one-character strings because a zero inside a literal would cut it
    // short.
    EXPECT_TRUE(Has(alpha, "<[>  <" + std::string(1, '\0') + ">  <|>  <" + std::string(1, '\0') +
                               ">  <" + std::string(1, '\0') + ">  <" + std::string(1, '\0') +
                               ">  "));
    EXPECT_EQ(alpha.back(), separator);

    const std::vector<std::string> beta = ReportLines(testsupport::ReadBytes(dir / "BETA.RPT"));
    ASSERT_EQ(beta.size(), 593u);
    EXPECT_EQ(beta[1], "          REPORT OF THE PROFILE <BETA>");
    // Byte 1179 was set to 9, the same number that names the dynamic window as a region of a
    // colour bar.
    EXPECT_EQ(beta[577], "(Active window) : <Dynamic window>");

    // The title screen, then the progress lines in the window from row 10,
    // column 10, and the count.
    std::string line;
    // Built by appending, since the character takes several bytes in UTF-8 and cannot be repeated
    // with the count-and-character constructor.
    for (int i = 0; i < 47; ++i)
        line += "═";
    EXPECT_EQ(Row(result.out, 1), "");
    EXPECT_EQ(Row(result.out, 2), " ╔" + line + "╗");
    EXPECT_EQ(Row(result.out, 3), " ║   Utilitaire <TMBRAPRT> pour TIMBRALE.        ║");
    EXPECT_EQ(Row(result.out, 4), " ║        Copyright (C) TIMBRALE                 ║");
    EXPECT_EQ(Row(result.out, 5), " ║                                               ║");
    EXPECT_EQ(Row(result.out, 6), " ║   Conversion des fichiers profils, vers des   ║");
    EXPECT_EQ(Row(result.out, 7), " ║      fichiers textes orthographiques.         ║");
    EXPECT_EQ(Row(result.out, 8), " ╚" + line + "╝");
    EXPECT_EQ(Row(result.out, 9), "");
    EXPECT_EQ(Row(result.out, 10), "         REPORT OF THE FILE <ALPHA.PFL> ... over.");
    EXPECT_EQ(Row(result.out, 11), "         REPORT OF THE FILE <BETA.PFL> ... over.");
    // The skipped files take no row and are not counted, so the count comes directly after the two
    // progress lines.
    EXPECT_EQ(Row(result.out, 12), "         2 profilE(s) processed.");
}

// The old file is longer than a new report, so a report written over it without truncation would
// leave a tail of '#' characters. The lower-case argument must still find STANDARD.PFL.
TEST_F(TmbraprtTest, ReplacesAnOldReport) {
    PutProfile("STANDARD.PFL", MakeProfile());
    testsupport::WriteBytes(dir / "STANDARD.RPT", std::string(40000, '#'));
    const auto result = Run({"standard"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string report = testsupport::ReadBytes(dir / "STANDARD.RPT");
    EXPECT_EQ(report.find('#'), std::string::npos);
    EXPECT_EQ(ReportLines(report).size(), 593u);
    EXPECT_EQ(Row(result.out, 11), "         1 profilE(s) processed.");
}

// Tries too few and too many arguments. The usage line stands on row 1 with every other row blank,
// so the title screen is not drawn either, and the exit code is still 0.
TEST_F(TmbraprtTest, AnyOtherArgumentCountGetsTheUsageLineAlone) {
    PutProfile("STANDARD.PFL", MakeProfile());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"standard", "other"}}) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Row(result.out, 1), "Type in a profile name or a generic name of profiles (no "
                                      "extension required).");
        for (int row = 2; row <= 25; ++row)
            EXPECT_EQ(Row(result.out, row), "") << "row " << row;
    }
    // The first of the two arguments names a real profile, and even so nothing is reported.
    EXPECT_FALSE(Exists("STANDARD.RPT"));
}

// Four ways to find nothing: a pattern and a name that match only a file of another length, a name
// that does not exist, and a directory that does not exist. All give the same message and exit
// code 0.
TEST_F(TmbraprtTest, NoProfileFound) {
    testsupport::WriteBytes(dir / "OLD.PFL", std::string(1133, '\0'));
    for (const std::string argument : {"*", "old", "missing", "NODIR\\*"}) {
        const auto result = Run({argument});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Row(result.out, 10), "         No profile found.") << argument;
        // The message replaces the count; no line saying 0 profiles follows.
        EXPECT_EQ(Row(result.out, 11), "");
    }
    EXPECT_FALSE(Exists("OLD.RPT"));
}

// The argument uses the DOS backslash while the test creates the file with a host path. The report
// must land beside its profile, not in the working directory, and both title and progress line
// leave the directory out.
TEST_F(TmbraprtTest, WorksInTheDirectoryOfTheArgument) {
    std::filesystem::create_directory(dir / "ANNEXE");
    PutProfile("ANNEXE/EDITOR.PFL", Alpha());
    const auto result = Run({"ANNEXE\\*"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(Exists("EDITOR.RPT"));
    const std::vector<std::string> lines =
        ReportLines(testsupport::ReadBytes(dir / "ANNEXE" / "EDITOR.RPT"));
    ASSERT_EQ(lines.size(), 594u);
    EXPECT_EQ(lines[1], "          REPORT OF THE PROFILE <EDITOR>");
    EXPECT_EQ(Row(result.out, 10), "         REPORT OF THE FILE <EDITOR.PFL> ... over.");
}

// Runs the program twice against one driver, first for a report and then for the usage line, and
// compares what was spoken with what was shown.
TEST_F(TmbraprtTest, SpeaksProgressAndCountButNotTheTitle) {
    // The stand-in is started from the support library's idea of the bin
    // directory.
    if (!std::filesystem::exists(testsupport::Program("tmbspeak")))
        GTEST_SKIP() << "the speech driver stand-in is not built";
    testsupport::SpeechDriver driver(0x63);
    if (!driver.Running())
        GTEST_SKIP() << "the speech driver stand-in did not start";
    PutProfile("ALPHA.PFL", Alpha());
    const auto result = Run({"alpha"}, driver.Env());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Row(result.out, 10), "         REPORT OF THE FILE <ALPHA.PFL> ... over.");

    // Every message goes to the driver as one text; the title screen is only
    // written.
    EXPECT_EQ(driver.Calls(), (std::vector<std::string>{
                                  "1A 00 REPORT OF THE FILE <ALPHA.PFL> ... ",
                                  "1A 00 over.",
                                  "1A 00 1 profilE(s) processed.",
                              }));
    const auto usage = Run({}, driver.Env());
    EXPECT_EQ(usage.exitCode, 0) << usage.err;
    // Looks at the newest call alone, so the calls of the first run do not matter.
    EXPECT_EQ(driver.Calls().back(), "1A 00 Type in a profile name or a generic name of profiles "
                                     "(no extension required).");
}

} // namespace
