// Header, section titles and separators of a report.
#include "report/report_frame.h"

#include "common/maker_notice.h"

namespace tmbraprt {

void WriteReportHeader(ReportText& report, const std::string& name) {
    const std::string indent(10, ' ');
    const std::string stars = std::string(5, ' ') + std::string(70, '*');
    AddLine(report);
    AddLine(report, indent + "REPORT OF THE PROFILE <" + name + ">");
    AddLine(report, indent + "TIMBRALE version 2.10 " + std::string(makerNotice));
    AddLine(report);
    AddLine(report, stars);
    AddLine(report, stars);
    AddEmptyLines(report, 3);
}

void WriteSectionTitle(ReportText& report, std::string_view title) {
    AddLine(report, std::string(15, ' ') + std::string(title));
    AddLine(report);
}

void WriteSeparator(ReportText& report) {
    AddLine(report, "   (*" + std::string(70, '=') + "*)");
}

} // namespace tmbraprt
