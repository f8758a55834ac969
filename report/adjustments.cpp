// The adjustments of cursor tracking and of document reading.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// The movement level names from "Little" up to the stored level, strung
// together ("Little medium large" for level 2).
void AddMovementLevel(ReportText& report, std::uint8_t level) {
    if (level >= MovementLevelNames.size()) {
        AddText(report, UnknownValueText(level));
        return;
    }
    for (std::size_t i = 0; i <= level; ++i)
        AddText(report, MovementLevelNames[i]);
}

} // namespace

void WriteCursorTrackingAdjustment(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Adjustment of cursor tracking");
    // "Movement are" is the report's own spelling: keep it.
    CaptionedValue(report, "Movement are",
                   Label(MovementAreaNames, record.bytes[profile::movementAreaOffset]));
    AddLine(report);
    Caption(report, "Movement level");
    AddText(report, "<");
    AddMovementLevel(report, record.bytes[profile::movementLevelOffset]);
    AddLine(report, ">");
    BlockEnd(report, 3);
}

void WriteDocumentReadingAdjustment(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Ajustment of document reading"); // so spelled in the report
    CaptionedValue(report, "Automatic reading",
                   Label(AvailabilityNames, record.bytes[profile::automaticReadingOffset]));
    AddLine(report);
    CaptionedValue(report, "Stop control",
                   Label(StopControlNames, record.bytes[profile::stopControlOffset]));
    AddLine(report);
    Caption(report, "Temporization");
    AddBracketedNumber(report, record.bytes[profile::temporizationOffset]);
    EndLine(report);
    AddLine(report);
    Caption(report, "Co-ordinates of control area");
    for (int i = 0; i < profile::controlAreaCount; ++i) {
        if (i > 0)
            AddText(report, " ");
        AddBracketedNumber(report, record.bytes[profile::controlAreaOffset + i]);
    }
    EndLine(report);
    BlockEnd(report, 1);
}

} // namespace tmbraprt
