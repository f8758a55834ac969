// The selection tables: first code, ticked-off square, last code and search
// specifications.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Field f of selection table `table`.
std::uint8_t TableValue(const ProfileRecord& record, int f, int table) {
    // Tables count from 1, as in the loop of WriteSelectionTables and in the printed headings.
    return record.bytes[profile::SelectionTableOffset(f, table)];
}

// One of the three codes each table has. The members hold field numbers for TableValue, not values
// from the profile, so one entry serves every table.
struct SelectionCode {
    std::string_view label;
    int attributeField, charField, matchField;
};

// The order here is the order in which the codes appear in the report.
constexpr std::array<SelectionCode, 3> selectionCodes = {{
    {"First code of selection table", profile::selectionField::firstAttribute,
     profile::selectionField::firstChar, profile::selectionField::firstMatch},
    {"Ticked-off square of selection table", profile::selectionField::tickedAttribute,
     profile::selectionField::tickedChar, profile::selectionField::tickedMatch},
    // "Las code" is the report's own spelling: keep it.
    {"Las code of selection table", profile::selectionField::lastAttribute,
     profile::selectionField::lastChar, profile::selectionField::lastMatch},
}};

} // namespace

// Each table gets a heading, three blocks of code and one line of specifications. For table 2 the
// first block opens with "First code of selection table 2", indented by six spaces.
void WriteSelectionTables(const ProfileRecord& record, ReportText& report) {
    namespace field = profile::selectionField;
    AddLine(report, "[Selection table]");
    AddLine(report);
    for (int t = 1; t <= profile::selectionTableCount; ++t) {
        ItemHeading(report, "Selection table", t);
        for (const SelectionCode& code : selectionCodes) {
            SubHeading(report, code.label, t);
            AttributeLine(report, TableValue(record, code.attributeField, t), 0);
            // The character goes out as its raw byte, while the match mode is turned into its
            // label.
            CodeLine(report, TableValue(record, code.charField, t),
                     TableValue(record, code.matchField, t));
            AddLine(report);
        }
        SubHeading(report, "Specifications of selection table", t);
        // The values stand in the line without captions, so their order alone tells a reader which
        // is which.
        ValueList(report, {Label(RegionNames, TableValue(record, field::region, t)),
                           Label(DirectionNames, TableValue(record, field::direction, t)),
                           Label(CursorRelationNames, TableValue(record, field::cursorRelation, t)),
                           Label(MarkerNames, TableValue(record, field::markers, t))});
        ItemEnd(report);
    }
    // Together with the two empty lines of ItemEnd, this leaves three after the last table.
    AddLine(report);
}

} // namespace tmbraprt
