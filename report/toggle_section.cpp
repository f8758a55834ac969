// The on/off state of the toggling functions, in the order of their labels.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteToggleSection(const ProfileRecord& record, ReportText& report) {
    for (int n = 1; n <= profile::toggleCount; ++n) {
        const std::uint8_t value = record.bytes[profile::toggleOffsets[n - 1]];
        AddText(report, "(");
        AddText(report, ToggleNames[n - 1]);
        AddText(report, ") : ");
        AddBracketed(report, Label(OnOffNames, value));
        EndLine(report);
    }
    AddEmptyLines(report, 3);
}

} // namespace tmbraprt
