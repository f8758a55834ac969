// A converted profile read by the report tool, tmbraprt.
#include "tests/convert/profile_fixtures.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using convert_test::OldProfile;
using testsupport::RunBinary;

// The n-th line after the first line equal to heading ("" when none).
std::string After(const std::vector<std::string>& lines, const std::string& heading,
                  std::ptrdiff_t n = 1) {
    const auto it = std::find(lines.begin(), lines.end(), heading);
    // lines.end() - it counts the heading and what follows it, so line n exists when that count is
    // above n: a heading on the last line gives 1 <= 1 and returns "". A blank line in the report
    // gives the same result as a missing one.
    return it == lines.end() || lines.end() - it <= n ? std::string() : *(it + n);
}

// Both programs get the same argument and the same directory, so the report tool reads the
// CONV.PFL that the converter has just written.
testsupport::RunResult RunIn(const char* program, const std::filesystem::path& dir) {
    testsupport::RunOptions options;
    options.workDir = dir;
    return RunBinary(testsupport::Program(program), {"CONV"}, options);
}

// Compares whole lines, trailing spaces included, and tells nothing about the section a line
// stands in; After serves where the heading matters.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ConvertedProfileReport, ShowsTheNewFieldsDefaults) {
    if (!std::filesystem::exists(testsupport::Program("tmbraprt")))
        GTEST_SKIP() << "tmbraprt is not built";
    testsupport::TempDir dir;
    // Window 2 of the old profile, surveillance area 1 absolute on line 17,
    // area 2 relative to the cursor 6 lines above it, the active window the
    // dynamic window; colour bar 3 in the dynamic window, bar 4 in window 4,
    // portion of line 2 on the screen (direction, relation, extent 0).
    testsupport::WriteBytes(
        dir / "CONV.PFL",
        OldProfile(11, {{999, 5},  {1000, 6}, {1001, 7}, {1002, 8}, {980, 0},  {981, 17},
                        {982, 3},  {983, 76}, {994, 1},  {992, 0},  {993, 6},  {989, 4},
                        {990, 77}, {1131, 5}, {1046, 5}, {1031, 0}, {1036, 0}, {1041, 0},
                        {1047, 4}, {1032, 0}, {1037, 0}, {1042, 0}, {1120, 0}, {1125, 0}}));
    const auto converted = RunIn("tmbcnv20", dir.path());
    // A failed rename also ends with exit code 0, so this alone does not prove a conversion; the
    // fields checked below do.
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const auto report = RunIn("tmbraprt", dir.path());
    ASSERT_EQ(report.exitCode, 0) << report.err;
    ASSERT_NE(report.out.find("1 profilE(s) processed."), std::string::npos) << report.out;

    const std::vector<std::string> lines =
        testsupport::SplitCrLfLines(testsupport::ReadBytes(dir / "CONV.RPT"));
    EXPECT_TRUE(Has(lines, "<Little medium large>"));
    EXPECT_TRUE(Has(lines, "<Not available>"));
    EXPECT_TRUE(Has(lines, "<Manual only>"));
    EXPECT_EQ(After(lines, "      Temporization"), "<6>");
    EXPECT_EQ(After(lines, "      Co-ordinates of control area"), "<0> <0> <80>");
    for (int m = 0; m < 10; ++m)
        EXPECT_TRUE(
            Has(lines, "(Co-ordinates of the monitor marker " + std::to_string(m) + ") : <?>"))
            << m;
    // Each of these windows is spread over four blocks of the new layout: window 5 has its
    // co-ordinates at 1185, 1193, 1201 and 1209.
    for (int w = 5; w <= 8; ++w)
        EXPECT_EQ(After(lines, "(Window " + std::to_string(w) + ") :"), "<0>  <0>  <24>  <79>")
            << w;
    EXPECT_EQ(After(lines, "(Window 2) :"), "<5>  <6>  <7>  <8>");
    EXPECT_EQ(After(lines, "      Co-ordinates of surveillance area 1"), "<17>  <3>  <76>");
    // Old offset 994 holds 1 for a line relative to the cursor, and 992 = 0 with 993 = 6 gives the
    // -6. Offset 988, the area's absolute line, keeps its seeded value and must not be shown.
    EXPECT_EQ(After(lines, "      Co-ordinates of surveillance area 2"),
              "<Cursor line -6>  <4>  <77>");
    EXPECT_TRUE(Has(lines, "(Active window) : <Dynamic window>"));

    // Region 5 has become 9, which the report calls the dynamic window; region 4 of bar 4 is
    // unchanged and still means window 4.
    EXPECT_EQ(After(lines, "      Specifications of colour bar 3"),
              "<Dynamic window>  <Downward>  <Off the cursor>  <Bar only>  ");
    EXPECT_EQ(After(lines, "      Specifications of colour bar 4"),
              "<Window 4>  <Downward>  <Off the cursor>  <Bar only>  ");
    // Region and direction come from old bytes 1120 and 1125. The cursor relation is the first of
    // the new fields and defaults to 0, so it needs no poke.
    EXPECT_EQ(After(lines, "      Specifications of portion of line 2"),
              "<Screen>  <Downward>  <Off the cursor>  <Including markers>  ");
    // Portions 1 and 5 are the two ends of each five-byte run. The checks start at the second line
    // under the heading because the first depends on region and direction, which hold seeded
    // values here.
    for (const char* p : {"1", "5"}) {
        const std::string portion = p;
        EXPECT_EQ(After(lines, "      Specifications of portion of line " + portion, 2),
                  "<No message box>  <Absolute co-ordinates of first and last lines>  ");
        EXPECT_EQ(After(lines, "      Specifications of portion of line " + portion, 3),
                  "<No beginning character>  ");
        EXPECT_EQ(After(lines, "      Attriute of linked cursor " + portion),
                  "<Unknown>  <Unknown>  <Unknown>  <Unknown>  ");
        const std::string box = "      Co-ordinates and attriute of the message box " + portion;
        EXPECT_EQ(After(lines, box, 1), "<0>  <0>  <0>  <0>");
        EXPECT_EQ(After(lines, box, 2), "<Unknown>  <Unknown>  <Unknown>  <Unknown>  ");
        EXPECT_EQ(After(lines, box, 3), "<\xC4>");
    }
    for (const char* t : {"1", "5"}) {
        const std::string table = t;
        for (auto [heading, code] :
             {std::pair{"First code of selection table ", "<[>  <Code only>"},
              std::pair{"Ticked-off square of selection table ", "<X>  <Code only>"},
              std::pair{"Las code of selection table ", "<]>  <Code only>"}}) {
            // Attribute 0x70 is foreground 0 (black) on background 7 (white), with the intensity
            // and blink bits clear.
            EXPECT_EQ(After(lines, "      " + std::string(heading) + table, 1),
                      "<Black>  <White>  <Normal>  <Unblinking>  ");
            EXPECT_EQ(After(lines, "      " + std::string(heading) + table, 2), code);
        }
    }
    // The relation defaults are 1, 1, 1, 1, 0, so table 5 is the one that reads off the cursor.
    EXPECT_EQ(After(lines, "      Specifications of selection table 1"),
              "<Screen>  <Downward>  <With the cursor>  <Excluding markers>  ");
    EXPECT_EQ(After(lines, "      Specifications of selection table 5"),
              "<Screen>  <Downward>  <Off the cursor>  <Excluding markers>  ");
}

} // namespace
