// tmbcnv20: converts profiles of layout 1.50 (1133 bytes) to layout 2.00
// (1400 bytes), keeping each old profile as NAME.150.
#include "common/speech.h"
#include "convert/collect_old_profiles.h"
#include "convert/convert_profile.h"
#include "convert/title_screen.h"
#include "platform/program.h"

namespace tmbcnv20 {
namespace {

void Body() {
    speechOn = FindSpeechDriver();
    if (platform::ParamCount() != 1) {
        SayWriteLn("Type in a profile name or a generic name of profiles (no extension "
                   "required).");
        return;
    }
    ShowTitleScreen();
    const ProfileNameList profiles = CollectOldProfiles(platform::ParamStr(1));
    if (profiles.names.empty()) {
        SayWriteLn("No profile found.");
    } else {
        int converted = 0;
        for (const std::string& name : profiles.names)
            if (ConvertProfile(profiles.directory, name))
                ++converted;
        SayWriteLn(std::to_string(converted) + " profile(s) converted.");
    }
    GiveScreenBack();
}

} // namespace
} // namespace tmbcnv20

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbcnv20::Body);
}
