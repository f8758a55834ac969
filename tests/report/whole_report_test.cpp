// The whole report of a profile: header, section titles, bodies in order and
// the closing lines of each section.
#include "report/process_profile.h"
#include "tests/profile/profile_fixture.h"
#include "tests/report/report_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbraprt;

using profile_test::MakeProfile;
using report_test::Slice;

const std::string separator =
    "   (*======================================================================*)";
const std::string stars =
    "     **********************************************************************";

// The line still being written must be empty at the end, so a report that stops in the middle of a
// line fails here. EXPECT is used because ASSERT cannot stand in a function that returns a value.
std::vector<std::string> Report(const ProfileRecord& record, const std::string& name) {
    ReportText report;
    BuildReport(record, name, report);
    EXPECT_TRUE(CurrentLine(report).empty());
    return report_test::AllLines(report);
}

TEST(WholeReportTest, HeaderNamesTheProfile) {
    const std::vector<std::string> lines = Report(MakeProfile(), "STD");
    // The list runs on into the first section up to its first macro, which fixes that eleven lines
    // stand before (q).
    const std::vector<std::string> header = {
        "",
        "          REPORT OF THE PROFILE <STD>",
        "          TIMBRALE version 2.10 Copyright (C) TIMBRALE",
        "",
        stars,
        stars,
        "",
        "",
        "",
        "               (*- MACRO -*)",
        "",
        "(q) :",
    };
    // Catches a character lost from the literals themselves: 70 signs between the margins and
    // marks.
    EXPECT_EQ(separator.size(), 77u);
    EXPECT_EQ(stars.size(), 75u);
    EXPECT_EQ(Slice(lines, 0, header.size()), header);
}

TEST(WholeReportTest, SectionsFollowInOrderWithTheirClosingLines) {
    // A zero profile: 30 empty macros of 3 lines, 34 toggles and 3 empty
    // lines, functions programming of 376 lines, 8 windows of 5 lines and one
    // empty line, the other parameters of 15 lines.
    const std::vector<std::string> lines = Report(MakeProfile(), "STANDARD");
    // A wrong count stops the test, since the plain indexing below would read past the end of a
    // shorter report.
    ASSERT_EQ(lines.size(), 593u);
    // 11 lines before the macros and 29 macros of 3 lines put the last one at 11 + 87 = 98.
    EXPECT_EQ(Slice(lines, 98, 8), (std::vector<std::string>{"(/) :", "----- ----- -----", "", "",
                                                             "", separator, "", ""}));
    EXPECT_EQ(Slice(lines, 106, 3),
              (std::vector<std::string>{"               (*- STATE OF THE TOGGLING FUNCTIONS -*)",
                                        "", "(Character) : <off>"}));
    // The toggles start at 108, so the last of the 34 is at 141.
    EXPECT_EQ(Slice(lines, 141, 10),
              (std::vector<std::string>{"(Outer processing) : <off>", "", "", "", separator, "", "",
                                        "               (*- FUNCTIONS PROGRAMMING -*)", "",
                                        "[Colour bar]"}));
    // Counted from 150, the first line of the section. 73, 98, 128 and 23 are the lengths of the
    // bracketed parts; the numbers after them are counted from (Soft cursor) at 472.
    EXPECT_EQ(lines[150 + 73], "[Selection table]");
    EXPECT_EQ(lines[150 + 73 + 98], "[Portion of line]");
    EXPECT_EQ(lines[150 + 73 + 98 + 128], "[Surveillance area]");
    EXPECT_EQ(lines[150 + 73 + 98 + 128 + 23], "(Soft cursor) :");
    EXPECT_EQ(lines[150 + 73 + 98 + 128 + 23 + 8], "(System cursor attriute) :");
    EXPECT_EQ(lines[150 + 73 + 98 + 128 + 23 + 15], "(Programming activation keys) :");
    EXPECT_EQ(lines[150 + 73 + 98 + 128 + 23 + 26], "(Adjustment of cursor tracking) :");
    EXPECT_EQ(lines[150 + 73 + 98 + 128 + 23 + 37], "(Ajustment of document reading) :");
    // The 376 lines end at 525, so the separator is at 526 and the first window at 531.
    EXPECT_EQ(
        Slice(lines, 521, 11),
        (std::vector<std::string>{"<0> <0> <0>", "----- ----- -----", "", "", "", separator, "", "",
                                  "               (*- WINDOWS -*)", "", "(Window 1) :"}));
    // The windows fill 531 to 570, then come the extra empty line and the separator at 572.
    EXPECT_EQ(Slice(lines, 569, 9),
              (std::vector<std::string>{"", "", "", separator, "", "",
                                        "               (*- OTHER PARAMETERS -*)", "",
                                        "(Active window) : <Screen>"}));
    // The separator at 592 is the last line: the two empty lines that follow the others are not
    // written here.
    EXPECT_EQ(Slice(lines, 588, 5),
              (std::vector<std::string>{"(Co-ordinates of the monitor marker 9) : <?>", "", "", "",
                                        separator}));
}

} // namespace
