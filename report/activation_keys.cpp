// The keys that enter the command mode and stop the speech.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteActivationKeys(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Programming activation keys");
    Caption(report, "Entering the command mode");
    AddLine(report,
            Bracketed(Label(ActivationKeyNames, record.bytes[profile::commandModeKeyOffset])));
    AddLine(report);
    Caption(report, "Stopping the speech");
    AddLine(report,
            Bracketed(Label(ActivationKeyNames, record.bytes[profile::stopSpeechKeyOffset])));
    BlockEnd(report, 3);
}

} // namespace tmbraprt
