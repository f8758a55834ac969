// tmbraprt: turns each profile that matches its argument into a text report
// of the same name with the extension ".RPT".
#include "platform/program.h"
#include "profile/profile_record.h"
#include "profile/profile_tool.h"
#include "report/process_profile.h"
#include "report/title_screen.h"

namespace tmbraprt {
namespace {

bool ReportProfile(const SpeechState& speech, const std::string& directory,
                   const std::string& name) {
    ProcessProfile(speech, directory, name);
    return true; // every profile found counts, reported or not
}

void Body() {
    // "profilE(s)" with its capital E is the tool's own text: keep it so.
    profile::RunProfileTool({reportTitle, profileSize, ReportProfile, " profilE(s) processed."});
}

} // namespace
} // namespace tmbraprt

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbraprt::Body);
}
