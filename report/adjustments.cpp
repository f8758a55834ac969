// The adjustments of cursor tracking and of document reading.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// The movement level names from "Little" up to the stored level, strung
// together ("Little medium large" for level 2).
std::string MovementLevelText(std::uint8_t level) {
    if (level >= MovementLevelNames.size())
        return UnknownValueText(level);
    std::string text;
    for (std::size_t i = 0; i <= level; ++i)
        text.append(MovementLevelNames[i]);
    return text;
}

} // namespace

void WriteCursorTrackingAdjustment(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Adjustment of cursor tracking");
    // "Movement are" is the report's own spelling: keep it.
    CaptionedValue(report, "Movement are",
                   Label(MovementAreaNames, record.bytes[profile::movementAreaOffset]));
    AddLine(report);
    CaptionedValue(report, "Movement level",
                   MovementLevelText(record.bytes[profile::movementLevelOffset]));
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
    CaptionedValue(report, "Temporization", NumberText(record.bytes[profile::temporizationOffset]));
    AddLine(report);
    Caption(report, "Co-ordinates of control area");
    std::string area;
    for (int i = 0; i < profile::controlAreaCount; ++i) {
        if (i > 0)
            area += ' ';
        area += Bracketed(NumberText(record.bytes[profile::controlAreaOffset + i]));
    }
    AddLine(report, area);
    BlockEnd(report, 1);
}

} // namespace tmbraprt
