// The portions of line: begin and end codes, search specifications, the
// linked cursor and the message box.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Field f of portion of line `portion`.
std::uint8_t PortionValue(const ProfileRecord& record, int f, int portion) {
    // The subscript has no range check, so f must be a portionField value and portion must lie
    // between 1 and portionCount.
    return record.bytes[profile::PortionOffset(f, portion)];
}

} // namespace

void WritePortionsOfLine(const ProfileRecord& record, ReportText& report) {
    namespace field = profile::portionField;
    AddLine(report, "[Portion of line]");
    AddLine(report);
    for (int p = 1; p <= profile::portionCount; ++p) {
        ItemHeading(report, "Portion of line", p);

        SubHeading(report, "Begin of portion of line", p);
        AttributeLine(report, PortionValue(record, field::beginAttribute, p), 0);
        // The character and its match byte are passed together, since CodeLine makes one entry of
        // the two; the end code below follows the same pattern.
        CodeLine(report, PortionValue(record, field::beginChar, p),
                 PortionValue(record, field::beginMatch, p));
        AddLine(report);

        SubHeading(report, "End of portion of line", p);
        AttributeLine(report, PortionValue(record, field::endAttribute, p), 0);
        CodeLine(report, PortionValue(record, field::endChar, p),
                 PortionValue(record, field::endMatch, p));
        AddLine(report);

        SubHeading(report, "Specifications of portion of line", p);
        // The seven specifications are split over three lists of four, two and one values. Each
        // byte must go with its own name table, as a swapped table would still compile and print a
        // wrong label.
        ValueList(report,
                  {Label(RegionNames, PortionValue(record, field::region, p)),
                   Label(DirectionNames, PortionValue(record, field::direction, p)),
                   Label(CursorRelationNames, PortionValue(record, field::cursorRelation, p)),
                   Label(MarkerNames, PortionValue(record, field::markers, p))});
        ValueList(report,
                  {Label(MessageBoxNames, PortionValue(record, field::messageBox, p)),
                   Label(CoordinateModeNames, PortionValue(record, field::coordinateMode, p))});
        ValueList(report,
                  {Label(BeginningCharNames, PortionValue(record, field::beginningCharMode, p))});
        AddLine(report);

        // "attriute" twice below is the report's own spelling: keep it.
        SubHeading(report, "Attriute of linked cursor", p);
        // Unlike the begin and end attributes above, which pass 0, the linked cursor has a stored
        // mask that goes with its attribute.
        AttributeLine(report, PortionValue(record, field::linkedCursorAttribute, p),
                      PortionValue(record, field::linkedCursorMask, p));
        AddLine(report);

        SubHeading(report, "Co-ordinates and attriute of the message box", p);
        // The four co-ordinates are consecutive field numbers: c is added to the field and not to
        // the byte offset, so PortionOffset still finds the place of each. The separator is
        // written before all but the first, giving three gaps for four numbers.
        for (int c = 0; c < 4; ++c) {
            if (c > 0)
                AddText(report, "  ");
            AddBracketedNumber(report, PortionValue(record, field::messageBoxCoordinates + c, p));
        }
        EndLine(report);
        AttributeLine(report, PortionValue(record, field::messageBoxAttribute, p),
                      PortionValue(record, field::messageBoxMask, p));
        // This character is printed whatever the mode byte shown under the specifications says.
        AddBracketedChar(report, PortionValue(record, field::beginningChar, p));
        EndLine(report);

        ItemEnd(report);
    }
    AddLine(report);
}

} // namespace tmbraprt
