// The main menu's actions beyond the main program: a synthesizer driver,
// the profiles and dictionaries, the desk utilities, the manual and the
// bridge to the screen reader for Windows 3.1.
#pragma once

#include <string>

namespace tmbinstall {

// Installs the driver of a driver window's item (a filler beeps).
void InstallDriver(const std::string& name);
// PROFILES, UTILITIES, MANUAL and WINDOWS 3.1.
void InstallProfiles();
void InstallUtilities();
void ReadManual();
void InstallWindowsBridge();

} // namespace tmbinstall
