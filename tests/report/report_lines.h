// The lines that one section writer adds for a profile.
#pragma once

#include "profile/profile_record.h"
#include "report/report_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report_test {

using namespace tmbraprt;

using SectionWriter = void (*)(const ProfileRecord&, ReportText&);

// The finished lines of report, each as a string of its own.
inline std::vector<std::string> AllLines(const ReportText& report) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < LineCount(report); ++i)
        lines.emplace_back(ReportLine(report, i));
    return lines;
}

inline std::vector<std::string> Lines(SectionWriter writer, const ProfileRecord& record) {
    ReportText report;
    writer(record, report);
    EXPECT_TRUE(CurrentLine(report).empty()) << "a section ends its last line";
    return AllLines(report);
}

// Lines [from, from + count) of lines.
inline std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from,
                                      std::size_t count) {
    if (from >= lines.size())
        return {};
    const std::size_t end = std::min(lines.size(), from + count);
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                    lines.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace report_test
