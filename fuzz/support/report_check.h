// The properties of a whole profile report, shared by the report and the
// conversion targets.
#pragma once

#include "profile/profile_record.h"

#include <cstddef>
#include <string>

namespace fuzzsupport {

// The number of lines the report of record has, counted from the sections'
// own layout: a fixed frame and fixed sections, and for each macro one line of
// key names per five keys begun.
std::size_t ExpectedReportLines(const ProfileRecord& record);

// Builds the report of record as the report tool does and checks its line
// count, its five section titles in order and its separators.
void CheckWholeReport(const ProfileRecord& record, const std::string& name);

} // namespace fuzzsupport
