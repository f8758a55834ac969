// The keys that enter the command mode and stop the speech.
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

void WriteActivationKeys(const ProfileRecord& record, ReportText& report) {
    BlockHeading(report, "Programming activation keys");
    CaptionedValue(report, "Entering the command mode",
                   Label(ActivationKeyNames, record.bytes[profile::commandModeKeyOffset]));
    AddLine(report);
    CaptionedValue(report, "Stopping the speech",
                   Label(ActivationKeyNames, record.bytes[profile::stopSpeechKeyOffset]));
    BlockEnd(report, 3);
}

} // namespace tmbraprt
