// The surveillance areas: where each lies and how stable it is.
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Field f of surveillance area `area`.
std::uint8_t AreaValue(const ProfileRecord& record, int f, int area) {
    // Areas count from 1, and the byte is returned as stored, with no range check.
    return record.bytes[profile::SurveillanceOffset(f, area)];
}

// The first item of an area's co-ordinates: its line, relative to the cursor
// line or absolute.
void AddAreaLine(ReportText& report, const ProfileRecord& record, int area) {
    namespace field = profile::surveillanceField;
    // Only the value 1 makes the line relative to the cursor; any other value is reported as an
    // absolute line number.
    if (AreaValue(record, field::relativeToCursor, area) != 1) {
        AddBracketedNumber(report, AreaValue(record, field::line, area));
        return;
    }
    // The brackets are added by hand because text and number share one pair.
    AddText(report, "<Cursor line");
    // Lines below the cursor win when both distances are set. 3 below gives "<Cursor line +3>", 2
    // above gives "<Cursor line -2>", and two zeros give "<Cursor line>".
    if (AreaValue(record, field::linesBelowCursor, area) != 0) {
        AddText(report, " +");
        AddNumber(report, AreaValue(record, field::linesBelowCursor, area));
    } else if (AreaValue(record, field::linesAboveCursor, area) != 0) {
        AddText(report, " -");
        AddNumber(report, AreaValue(record, field::linesAboveCursor, area));
    }
    AddText(report, ">");
}

} // namespace

void WriteSurveillanceAreas(const ProfileRecord& record, ReportText& report) {
    namespace field = profile::surveillanceField;
    AddLine(report, "[Surveillance area]");
    AddLine(report);
    for (int a = 1; a <= profile::surveillanceAreaCount; ++a) {
        ItemHeading(report, "Surveillance area", a);
        SubHeading(report, "Co-ordinates of surveillance area", a);
        AddAreaLine(report, record, a);
        AddText(report, "  ");
        AddBracketedNumber(report, AreaValue(record, field::secondCoordinate, a));
        AddText(report, "  ");
        AddBracketedNumber(report, AreaValue(record, field::thirdCoordinate, a));
        EndLine(report);
        AddLine(report);
        SubHeading(report, "Stability of surveillance area", a);
        AddBracketedNumber(report, AreaValue(record, field::stability, a));
        EndLine(report);
        ItemEnd(report);
    }
    // A third empty line after the two of the last ItemEnd closes the section.
    AddLine(report);
}

} // namespace tmbraprt
