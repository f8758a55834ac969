// The source paths of a run: on the diskette drive it was started from.
#include "install/installer_state.h"

namespace tmbinstall {

std::string SourcePath(const InstallerState& state, std::string_view diskettePath) {
    std::string path(1, state.sourceDrive);
    path += ':';
    path += diskettePath;
    return path;
}

} // namespace tmbinstall
