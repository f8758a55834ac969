// The frame of a report: its header, the section titles and the separator.
#pragma once

#include "report/report_text.h"

#include <string>
#include <string_view>

namespace tmbraprt {

// The header lines naming the profile (its base name as the search gave it).
void WriteReportHeader(ReportText& report, const std::string& name);
// Fifteen spaces and the title, then an empty line.
void WriteSectionTitle(ReportText& report, std::string_view title);
// "   (*", 70 "=", "*)".
void WriteSeparator(ReportText& report);

} // namespace tmbraprt
