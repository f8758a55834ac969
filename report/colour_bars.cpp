// The colour bars: attribute, search specifications and delimiters.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Field f of colour bar `bar`.
std::uint8_t BarValue(const ProfileRecord& record, int f, int bar) {
    // Both f and bar go straight into the offset, and the subscript has no range check: f must be
    // a colourBarField value and bar must run from 1 to colourBarCount.
    return record.bytes[profile::ColourBarOffset(f, bar)];
}

} // namespace

void WriteColourBars(const ProfileRecord& record, ReportText& report) {
    namespace field = profile::colourBarField;
    AddLine(report, "[Colour bar]");
    AddLine(report);
    for (int b = 1; b <= profile::colourBarCount; ++b) {
        ItemHeading(report, "Colour bar", b);

        SubHeading(report, "Attriute of colour bar", b); // so spelled in the report
        // The last argument is a constant 0, where WritePortionsOfLine passes a stored mask byte
        // for the linked cursor and the message box.
        AttributeLine(report, BarValue(record, field::attribute, b), 0);
        AddLine(report);

        SubHeading(report, "Specifications of colour bar", b);
        ValueList(report, {Label(RegionNames, BarValue(record, field::region, b)),
                           Label(DirectionNames, BarValue(record, field::direction, b)),
                           Label(CursorRelationNames, BarValue(record, field::cursorRelation, b)),
                           Label(BarExtentNames, BarValue(record, field::extent, b))});
        ValueList(report, {Label(DelimiterSideNames, BarValue(record, field::delimiterSide, b))});
        AddLine(report);

        SubHeading(report, "Delimiters of colour bar", b);
        // Delimiters have an offset function of their own, taking the bar and the delimiter, both
        // from 1. The two blanks follow the last delimiter too, so the line ends in blanks.
        for (int d = 1; d <= profile::colourBarDelimiterCount; ++d) {
            AddBracketedChar(report, record.bytes[profile::ColourBarDelimiterOffset(b, d)]);
            AddText(report, "  ");
        }
        EndLine(report);

        ItemEnd(report);
    }
    AddLine(report);
}

} // namespace tmbraprt
