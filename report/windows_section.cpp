// The eight user windows.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteWindows(const ProfileRecord& record, ReportText& report) {
    for (int w = 1; w <= profile::windowCount; ++w) {
        AddLine(report, "(Window " + NumberText(w) + ") :");
        std::string corners;
        for (int c = profile::windowField::topRow; c <= profile::windowField::rightColumn; ++c) {
            if (c > profile::windowField::topRow)
                corners += "  ";
            corners += Bracketed(NumberText(record.bytes[profile::WindowOffset(c, w)]));
        }
        AddLine(report, corners);
        ItemEnd(report);
    }
    AddLine(report);
}

} // namespace tmbraprt
