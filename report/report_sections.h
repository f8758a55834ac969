// The writers of the report sections. Each adds its block, line by line, to
// the report text; none of them speaks. They are called in this order by
// ProcessProfile.
#pragma once

#include "profile/profile_record.h"
#include "report/report_text.h"

namespace tmbraprt {

// Macros and toggling functions.
void WriteMacroSection(const ProfileRecord& record, ReportText& report);
void WriteToggleSection(const ProfileRecord& record, ReportText& report);

// Functions programming.
void WriteColourBars(const ProfileRecord& record, ReportText& report);
void WriteSelectionTables(const ProfileRecord& record, ReportText& report);
void WritePortionsOfLine(const ProfileRecord& record, ReportText& report);
void WriteSurveillanceAreas(const ProfileRecord& record, ReportText& report);
void WriteSoftCursor(const ProfileRecord& record, ReportText& report);
void WriteSystemCursorAttribute(const ProfileRecord& record, ReportText& report);
void WriteActivationKeys(const ProfileRecord& record, ReportText& report);
void WriteCursorTrackingAdjustment(const ProfileRecord& record, ReportText& report);
void WriteDocumentReadingAdjustment(const ProfileRecord& record, ReportText& report);

// Windows and other parameters.
void WriteWindows(const ProfileRecord& record, ReportText& report);
void WriteOtherParameters(const ProfileRecord& record, ReportText& report);

} // namespace tmbraprt
