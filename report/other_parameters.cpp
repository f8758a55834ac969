// The active window, the reading level and the monitor markers.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteOtherParameters(const ProfileRecord& record, ReportText& report) {
    AddText(report, "(Active window) : ");
    AddBracketed(report, Label(RegionNames, record.bytes[profile::activeWindowOffset]));
    EndLine(report);
    AddText(report, "(Reading level) : ");
    AddBracketed(report, Label(ReadingLevelNames, record.bytes[profile::readingLevelOffset]));
    EndLine(report);
    // Markers count from 0 here, in the offset and in the printed number alike, while colour bars,
    // macros and portions count from 1.
    for (int m = 0; m < profile::monitorMarkerCount; ++m) {
        const std::uint8_t first = record.bytes[profile::MonitorMarkerOffset(m)];
        const std::uint8_t second = record.bytes[profile::MonitorMarkerOffset(m) + 1];
        AddText(report, "(Co-ordinates of the monitor marker ");
        AddNumber(report, m);
        AddText(report, ") : <");
        // The question mark needs both bytes to be zero, which is how a marker without a position
        // is shown. A single zero is printed as a number: the bytes 0 and 12 give <0,12>.
        if (first == 0 && second == 0) {
            AddText(report, "?");
        } else {
            AddNumber(report, first);
            AddText(report, ",");
            AddNumber(report, second);
        }
        AddLine(report, ">");
    }
    AddEmptyLines(report, 3);
}

} // namespace tmbraprt
