// tmbraprt: turns each profile that matches its argument into a text report
// of the same name with the extension ".RPT".
#include "common/speech.h"
#include "platform/console.h"
#include "platform/program.h"
#include "profile/profile_names.h"
#include "profile/profile_record.h"
#include "report/process_profile.h"
#include "report/title_screen.h"

namespace tmbraprt {
namespace {

void Body() {
    speechOn = FindSpeechDriver();
    if (platform::ParamCount() != 1) {
        SayWriteLn("Type in a profile name or a generic name of profiles (no extension required).");
        return;
    }
    ShowTitleScreen();

    const ProfileNameList list = CollectProfileNames(platform::ParamStr(1), profileSize);
    if (list.names.empty()) {
        SayWriteLn("No profile found.");
    } else {
        int processed = 0;
        for (const std::string& name : list.names) {
            ProcessProfile(list.directory, name);
            ++processed;
        }
        SayWriteLn(std::to_string(processed) + " profilE(s) processed.");
    }

    // Give the whole screen back, with the cursor two rows below the last
    // line written in the window.
    const int row = platform::WhereY();
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::GotoXY(1, row + 11);
}

} // namespace
} // namespace tmbraprt

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbraprt::Body);
}
