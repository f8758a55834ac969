// The on/off state of the toggling functions, in the order of their labels.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteToggleSection(const ProfileRecord& record, ReportText& report) {
    for (int n = 1; n <= profile::toggleCount; ++n) {
        const std::uint8_t value = record.bytes[profile::toggleOffsets[n - 1]];
        AddLine(report, "(" + std::string(ToggleNames[n - 1]) +
                            ") : " + Bracketed(Label(OnOffNames, value)));
    }
    AddEmptyLines(report, 3);
}

} // namespace tmbraprt
