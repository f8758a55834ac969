// The surveillance areas: where each lies and how stable it is.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Field f of surveillance area `area`.
std::uint8_t AreaValue(const ProfileRecord& record, int f, int area) {
    return record.bytes[profile::SurveillanceOffset(f, area)];
}

// The first item of an area's co-ordinates: its line, relative to the cursor
// line or absolute.
std::string AreaLine(const ProfileRecord& record, int area) {
    namespace field = profile::surveillanceField;
    if (AreaValue(record, field::relativeToCursor, area) != 1)
        return Bracketed(NumberText(AreaValue(record, field::line, area)));
    std::string text = "Cursor line";
    if (AreaValue(record, field::linesBelowCursor, area) != 0)
        text += " +" + NumberText(AreaValue(record, field::linesBelowCursor, area));
    else if (AreaValue(record, field::linesAboveCursor, area) != 0)
        text += " -" + NumberText(AreaValue(record, field::linesAboveCursor, area));
    return Bracketed(text);
}

} // namespace

void WriteSurveillanceAreas(const ProfileRecord& record, ReportText& report) {
    namespace field = profile::surveillanceField;
    AddLine(report, "[Surveillance area]");
    AddLine(report);
    for (int a = 1; a <= profile::surveillanceAreaCount; ++a) {
        ItemHeading(report, "Surveillance area", a);
        SubHeading(report, "Co-ordinates of surveillance area", a);
        AddLine(report, AreaLine(record, a) + "  " +
                            Bracketed(NumberText(AreaValue(record, field::secondCoordinate, a))) +
                            "  " +
                            Bracketed(NumberText(AreaValue(record, field::thirdCoordinate, a))));
        AddLine(report);
        SubHeading(report, "Stability of surveillance area", a);
        AddLine(report, Bracketed(NumberText(AreaValue(record, field::stability, a))));
        ItemEnd(report);
    }
    AddLine(report);
}

} // namespace tmbraprt
