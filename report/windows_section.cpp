// The eight user windows.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteWindows(const ProfileRecord& record, ReportText& report) {
    for (int w = 1; w <= profile::windowCount; ++w) {
        // ItemHeading is not used here: it would put an empty line between the heading and the
        // values.
        AddText(report, "(Window ");
        AddNumber(report, w);
        AddLine(report, ") :");
        for (int c = profile::windowField::topRow; c <= profile::windowField::rightColumn; ++c) {
            // The spaces go before every value but the first, so this line has none at its end,
            // unlike those of ValueList.
            if (c > profile::windowField::topRow)
                AddText(report, "  ");
            AddBracketedNumber(report, record.bytes[profile::WindowOffset(c, w)]);
        }
        EndLine(report);
        ItemEnd(report);
    }
    AddLine(report);
}

} // namespace tmbraprt
