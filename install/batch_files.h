// The start-up batch files: the driver's own (card program, driver with its
// run option, screen reader), TMBOFF (the screen reader stopped) and TMBDOC
// (the manual read between two starts of the screen reader).
#pragma once

#include "install/installer_state.h"

#include <string>
#include <vector>

namespace tmbinstall {

// The lines of each file, without their line ends.
std::vector<std::string> DriverBatchHead(const std::string& mainDir,
                                         const std::string& extraProgram);
std::vector<std::string> DriverBatchTail(const std::string& mainDir, const std::string& driverName,
                                         char runOption);
std::vector<std::string> OffBatchLines(const std::string& mainDir);
std::vector<std::string> ManualBatchLines(const std::string& mainDir);

// True when the driver's run option is chosen in a window (with the
// current extraProgram); OptionWindowItems gives the window's items.
bool OptionWindowOpens(const InstallerState& state, const std::string& driverName);
int OptionWindowItems(const std::string& driverName);

// Writes the three files into dir (driverName + extension, TMBOFF and
// TMBDOC with the same extension), each replaced, each announced; the run
// option is chosen while the driver's file is open.
void WriteBatchFiles(const InstallerState& state, const std::string& dir,
                     const std::string& driverName, const std::string& extension);

} // namespace tmbinstall
