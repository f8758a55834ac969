// The installation of one synthesizer driver: its files, a speech card's
// initialisation files, the start-up batch files and the instructions.
#pragma once

#include "install/installer_state.h"

#include <string>

namespace tmbinstall {

// Sets extraProgram; installs the card's files from the second and third
// diskettes when the user agrees; ends with the first diskette in the drive.
void InstallCardFiles(InstallerState& state, const std::string& name);
// Tells the user which batch file starts the driver, and where.
void ShowRunInstructions(const InstallerState& state, const std::string& name);

} // namespace tmbinstall
