// The report of one profile.
#pragma once

#include "common/speech.h"
#include "profile/profile_record.h"
#include "report/report_text.h"

#include <string>

namespace tmbraprt {

// The whole text of the report of a loaded profile named name.
void BuildReport(const ProfileRecord& record, const std::string& name, ReportText& report);

// Loads directory + name + ".PFL" and writes directory + name + ".RPT",
// replacing a report of that name, while "REPORT OF THE FILE <name.PFL> ... "
// and then "over." are spoken and written. An input or output error ends the
// program with the run time's error report.
void ProcessProfile(const SpeechState& speech, const std::string& directory,
                    const std::string& name);

} // namespace tmbraprt
