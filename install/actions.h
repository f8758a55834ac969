// The main menu's actions beyond the main program: a synthesizer driver,
// the profiles and dictionaries, the desk utilities, the manual and the
// bridge to the screen reader for Windows 3.1.
#pragma once

#include "install/installer_state.h"

#include <string>

namespace tmbinstall {

// Installs the driver of a driver window's item (a filler beeps).
void InstallDriver(InstallerState& state, const std::string& name);
// PROFILES, UTILITIES, MANUAL and WINDOWS 3.1.
void InstallProfiles(const InstallerState& state);
void InstallUtilities(const InstallerState& state);
void ReadManual(const InstallerState& state);
void InstallWindowsBridge(const InstallerState& state);

} // namespace tmbinstall
