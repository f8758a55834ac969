// The active window, the reading level and the monitor markers.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteOtherParameters(const ProfileRecord& record, ReportText& report) {
    AddLine(report, "(Active window) : " +
                        Bracketed(Label(RegionNames, record.bytes[profile::activeWindowOffset])));
    AddLine(report,
            "(Reading level) : " +
                Bracketed(Label(ReadingLevelNames, record.bytes[profile::readingLevelOffset])));
    for (int m = 0; m < profile::monitorMarkerCount; ++m) {
        const std::uint8_t first = record.bytes[profile::MonitorMarkerOffset(m)];
        const std::uint8_t second = record.bytes[profile::MonitorMarkerOffset(m) + 1];
        const std::string place = first == 0 && second == 0
                                      ? std::string("?")
                                      : NumberText(first) + "," + NumberText(second);
        AddLine(report,
                "(Co-ordinates of the monitor marker " + NumberText(m) + ") : " + Bracketed(place));
    }
    AddEmptyLines(report, 3);
}

} // namespace tmbraprt
