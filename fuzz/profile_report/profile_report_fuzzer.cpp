// The profile report tool on any 1400 bytes: the whole report is built, as
// for a profile file, and its lines are those its sections give.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/report_check.h"
#include "profile/profile_record.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As LoadProfile reads a file: the first 1400 bytes, zeros after a short one.
    ProfileRecord record;
    std::copy_n(data, std::min<std::size_t>(size, profileSize), record.bytes.begin());
    fuzzsupport::CheckWholeReport(record, "STANDARD");
    return 0;
}
