// The choice of a driver's run option: a small window of ports or addresses
// over the menu box, or a fixed number, encoded as one character.
#pragma once

#include "install/installer_state.h"

#include <string>

namespace tmbinstall {

// The run option written after the driver's name in its batch file.
char ChooseRunOption(const InstallerState& state, const std::string& name);

} // namespace tmbinstall
