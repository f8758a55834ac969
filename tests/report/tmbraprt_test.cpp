// tmbraprt run as a user runs it: profiles in a temporary directory, the
// reports and the final screen out.
#include "tests/profile/profile_fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using profile_test::MakeProfile;
using profile_test::ProfileBytes;
using testsupport::RunBinary;
using testsupport::ScreenRow;

// A program of this build (the test's own bin directory).
std::filesystem::path Program(const std::string& name) {
    return std::filesystem::path(TIMBRALE_BIN_DIR) / name;
}

const std::string separator =
    "   (*======================================================================*)";

// The lines of a report, each of which must end in CR LF.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the report ends with a line end";
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "no lone CR or LF";
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A screen row without the blanks that fill it up to 80 columns.
std::string Row(const std::string& screen, int row) {
    std::string text = ScreenRow(screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class TmbraprtTest : public ::testing::Test {
  protected:
    void PutProfile(const std::string& file, const ProfileRecord& record) {
        testsupport::WriteBytes(dir / file, ProfileBytes(record));
    }
    testsupport::RunResult Run(const std::vector<std::string>& args,
                               std::map<std::string, std::string> env = {}) {
        testsupport::RunOptions options;
        options.workDir = dir.path();
        options.env = std::move(env);
        return RunBinary(Program("tmbraprt"), args, options);
    }
    bool Exists(const std::string& file) const { return std::filesystem::exists(dir / file); }

    testsupport::TempDir dir;
};

// Macro "q" plays f1, a and the grey up arrow; colour bar 1 has a
// delimiter 0; toggle 7 is on.
ProfileRecord Alpha() {
    return MakeProfile({{0, 0x76},
                        {1, 0x05},
                        {2, 0x3B},
                        {4, 0x1E},
                        {5, 0x61},
                        {6, 0x48},
                        {7, 0xE0},
                        {969, 1},
                        {1022, '['},
                        {1024, '|'}});
}

TEST_F(TmbraprtTest, ReportsEveryProfileOfLayoutTwoAndSkipsOthers) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile({{1179, 9}}));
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
    EXPECT_EQ(alpha[12], "             f1              a            uar");
    EXPECT_TRUE(Has(alpha, "(Toggle keys) : <on>"));
    EXPECT_TRUE(Has(alpha, "<[>  <" + std::string(1, '\0') + ">  <|>  <" + std::string(1, '\0') +
                               ">  <" + std::string(1, '\0') + ">  <" + std::string(1, '\0') +
                               ">  "));
    EXPECT_EQ(alpha.back(), separator);

    const std::vector<std::string> beta = ReportLines(testsupport::ReadBytes(dir / "BETA.RPT"));
    ASSERT_EQ(beta.size(), 593u);
    EXPECT_EQ(beta[1], "          REPORT OF THE PROFILE <BETA>");
    EXPECT_EQ(beta[577], "(Active window) : <Dynamic window>");

    // The title screen, then the progress lines in the window from row 10,
    // column 10, and the count.
    std::string line;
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
    EXPECT_EQ(Row(result.out, 12), "         2 profilE(s) processed.");
}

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
    EXPECT_FALSE(Exists("STANDARD.RPT"));
}

TEST_F(TmbraprtTest, NoProfileFound) {
    testsupport::WriteBytes(dir / "OLD.PFL", std::string(1133, '\0'));
    for (const std::string argument : {"*", "old", "missing", "NODIR\\*"}) {
        const auto result = Run({argument});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Row(result.out, 10), "         No profile found.") << argument;
        EXPECT_EQ(Row(result.out, 11), "");
    }
    EXPECT_FALSE(Exists("OLD.RPT"));
}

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

TEST_F(TmbraprtTest, WriteProtectedReportEndsWithTheRunTimeError) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile());
    PutProfile("GAMMA.PFL", MakeProfile());
    testsupport::WriteBytes(dir / "BETA.RPT", "kept");
    std::filesystem::permissions(dir / "BETA.RPT", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);

    const auto result = Run({"*"});
    EXPECT_EQ(result.exitCode, 5) << result.out;
    EXPECT_NE(result.err.find("5"), std::string::npos) << result.err;
    // The report made before is complete, the protected one untouched, the
    // ones after it not begun, and the count not shown.
    EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT")).size(), 594u);
    EXPECT_EQ(testsupport::ReadBytes(dir / "BETA.RPT"), "kept");
    EXPECT_FALSE(Exists("GAMMA.RPT"));
    EXPECT_EQ(result.out.find("profilE(s) processed"), std::string::npos);
    EXPECT_NE(result.out.find("REPORT OF THE FILE <BETA.PFL> ..."), std::string::npos);
}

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
    EXPECT_EQ(driver.Calls().back(), "1A 00 Type in a profile name or a generic name of profiles "
                                     "(no extension required).");
}

} // namespace
