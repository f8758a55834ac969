// What an installation leaves on the hard disk: the files of a directory
// and the batch files expected with the initial directories.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace installtest {

// The host names of the files of a directory, sorted; none when it is missing.
std::vector<std::string> FileNames(const std::filesystem::path& dir);

// The batch files of a driver installation with the initial directories.
std::string DriverBatch(const std::string& driver, char option);
extern const std::string offBatch;    // TMBOFF.bat
extern const std::string manualBatch; // TMBDOC.bat

} // namespace installtest
