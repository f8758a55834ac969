// tmbraprt run as a user runs it: profiles in a temporary directory, the
// reports and the final screen out.
#pragma once

#include "tests/profile/profile_fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace report_test {

using testsupport::Program;

inline const std::string separator =
    "   (*======================================================================*)";

// The lines of a report, each of which must end in CR LF.
inline std::vector<std::string> ReportLines(const std::string& text) {
    std::string rest;
    std::vector<std::string> lines = testsupport::SplitCrLfLines(text, &rest);
    EXPECT_EQ(rest, "") << "the report ends with a line end";
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "no lone CR or LF";
    return lines;
}

inline bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A screen row without the blanks that fill it up to 80 columns.
inline std::string Row(const std::string& screen, int row) {
    std::string text = testsupport::ScreenRow(screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class TmbraprtTest : public ::testing::Test {
  protected:
    void PutProfile(const std::string& file, const ProfileRecord& record) {
        testsupport::WriteBytes(dir / file, profile_test::ProfileBytes(record));
    }
    testsupport::RunResult Run(const std::vector<std::string>& args,
                               std::map<std::string, std::string> env = {}) {
        testsupport::RunOptions options;
        options.workDir = dir.path();
        options.env = std::move(env);
        return testsupport::RunBinary(Program("tmbraprt"), args, options);
    }
    bool Exists(const std::string& file) const { return std::filesystem::exists(dir / file); }

    testsupport::TempDir dir;
};

// Macro "q" plays f1, a and the grey up arrow; colour bar 1 has a
// delimiter 0; toggle 7 is on. Its report has 594 lines.
inline ProfileRecord Alpha() {
    return profile_test::MakeProfile({{0, 0x76},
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

// The report of a profile of zeros has this many lines; Alpha's one more.
inline constexpr std::size_t zeroReportLines = 593;
inline constexpr std::size_t alphaReportLines = 594;

} // namespace report_test
