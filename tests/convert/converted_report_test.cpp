// A converted profile read by the report tool, tmbraprt.
#include "tests/convert/profile_fixtures.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using convert_test::OldProfile;
using testsupport::RunBinary;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The line that follows the first line equal to heading ("" when none).
std::string After(const std::vector<std::string>& lines, const std::string& heading) {
    const auto it = std::find(lines.begin(), lines.end(), heading);
    return it == lines.end() || it + 1 == lines.end() ? std::string() : *(it + 1);
}

testsupport::RunResult RunIn(const char* program, const std::filesystem::path& dir) {
    testsupport::RunOptions options;
    options.workDir = dir;
    return RunBinary(testsupport::Program(program), {"CONV"}, options);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ConvertedProfileReport, ShowsTheNewFieldsDefaults) {
    if (!std::filesystem::exists(testsupport::Program("tmbraprt")))
        GTEST_SKIP() << "tmbraprt is not built";
    testsupport::TempDir dir;
    // Window 2 of the old profile, surveillance area 2 relative to the cursor
    // 6 lines above it, the active window the dynamic window.
    testsupport::WriteBytes(dir / "CONV.PFL", OldProfile(11, {{999, 5},
                                                              {1000, 6},
                                                              {1001, 7},
                                                              {1002, 8},
                                                              {994, 1},
                                                              {992, 0},
                                                              {993, 6},
                                                              {989, 4},
                                                              {990, 77},
                                                              {1131, 5}}));
    const auto converted = RunIn("tmbcnv20", dir.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const auto report = RunIn("tmbraprt", dir.path());
    ASSERT_EQ(report.exitCode, 0) << report.err;
    ASSERT_NE(report.out.find("1 profilE(s) processed."), std::string::npos) << report.out;

    const std::vector<std::string> lines = Lines(testsupport::ReadBytes(dir / "CONV.RPT"));
    EXPECT_TRUE(Has(lines, "<Little medium large>"));
    EXPECT_TRUE(Has(lines, "<Not available>"));
    EXPECT_TRUE(Has(lines, "<Manual only>"));
    EXPECT_EQ(After(lines, "      Temporization"), "<6>");
    EXPECT_EQ(After(lines, "      Co-ordinates of control area"), "<0> <0> <80>");
    for (int m = 0; m < 10; ++m)
        EXPECT_TRUE(
            Has(lines, "(Co-ordinates of the monitor marker " + std::to_string(m) + ") : <?>"))
            << m;
    for (int w = 5; w <= 8; ++w)
        EXPECT_EQ(After(lines, "(Window " + std::to_string(w) + ") :"), "<0>  <0>  <24>  <79>")
            << w;
    EXPECT_EQ(After(lines, "(Window 2) :"), "<5>  <6>  <7>  <8>");
    EXPECT_TRUE(Has(lines, "<Cursor line -6>  <4>  <77>"));
    EXPECT_TRUE(Has(lines, "(Active window) : <Dynamic window>"));
}

} // namespace
