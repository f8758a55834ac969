// The installation settings at the start of every run.
#include "install/installer_state.h"

namespace tmbinstall {

char sourceDrive = 'A';
std::string batchDir = "c:";
std::string utilDir = "c:\\tmbutil";
std::string mainDir = "c:\\timbrale";
std::uint8_t installMode = interactiveMode;
std::uint16_t mainMenuItem = 1;
std::string extraProgram;
std::uint8_t normalAttribute = 0x07;

std::string SourcePath(std::string_view diskettePath) {
    std::string path(1, sourceDrive);
    path += ':';
    path += diskettePath;
    return path;
}

} // namespace tmbinstall
