// Header, section titles and separators of a report.
#include "report/report_frame.h"

#include "common/maker_notice.h"

namespace tmbraprt {

void WriteReportHeader(ReportText& report, const std::string& name) {
    constexpr std::size_t indent = 10;
    AddLine(report);
    AddRepeated(report, indent, ' ');
    AddText(report, "REPORT OF THE PROFILE ");
    AddBracketed(report, name);
    EndLine(report);
    AddRepeated(report, indent, ' ');
    AddText(report, "TIMBRALE version 2.10 ");
    AddLine(report, makerNotice);
    AddLine(report);
    // Two equal rows of 5 blanks and 70 asterisks, so that they fill columns 6 to 75.
    for (int i = 0; i < 2; ++i) {
        AddRepeated(report, 5, ' ');
        AddRepeated(report, 70, '*');
        EndLine(report);
    }
    AddEmptyLines(report, 3);
}

void WriteSectionTitle(ReportText& report, std::string_view title) {
    // The indent is fixed, so titles start at column 16 whatever their length.
    AddRepeated(report, 15, ' ');
    AddLine(report, title);
    AddLine(report);
}

void WriteSeparator(ReportText& report) {
    // Three blanks and the two opening characters take 5 columns, which puts the 70 equal signs
    // exactly under the header's asterisks.
    AddText(report, "   (*");
    AddRepeated(report, 70, '=');
    AddLine(report, "*)");
}

} // namespace tmbraprt
