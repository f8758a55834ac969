// tmbcnv20: converts profiles of layout 1.50 (1133 bytes) to layout 2.00
// (1400 bytes), keeping each old profile as NAME.150.
#include "convert/convert_profile.h"
#include "convert/title_screen.h"
#include "platform/program.h"
#include "profile/profile_tool.h"
#include "profile/profile_v150.h"

namespace tmbcnv20 {
namespace {

void Body() {
    profile::RunProfileTool(
        {convertTitle, profile::profileSizeV150, ConvertProfile, " profile(s) converted."});
}

} // namespace
} // namespace tmbcnv20

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbcnv20::Body);
}
