// The soft cursor and the system cursor attribute.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteSoftCursor(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Soft cursor");
    AttributeLine(report, record.bytes[profile::softCursorAttributeOffset], 0);
    CodeLine(report, record.bytes[profile::softCursorCharOffset],
             record.bytes[profile::softCursorMatchOffset]);
    BlockEnd(report, 3);
}

void WriteSystemCursorAttribute(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "System cursor attriute"); // so spelled in the report: keep it
    AttributeLine(report, record.bytes[profile::systemCursorAttributeOffset], 0);
    BlockEnd(report, 3);
}

} // namespace tmbraprt
