// The actions that are not built yet: each answers with a beep and leaves the
// screen as it is.
#include "install/actions.h"

#include "platform/console.h"

namespace tmbinstall {

void InstallDriver(const std::string&) {
    platform::Beep();
}

void InstallProfiles() {
    platform::Beep();
}

void InstallUtilities() {
    platform::Beep();
}

void ReadManual() {
    platform::Beep();
}

void InstallWindowsBridge() {
    platform::Beep();
}

} // namespace tmbinstall
