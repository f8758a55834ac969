// Runs the built converter in a directory that is drive C:, with its own
// (empty) runtime directory, so that no resident speech driver answers.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dicttest {

testsupport::RunResult RunConverter(const std::filesystem::path& drive,
                                    const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env = {});

// The rows of a final screen, trailing blanks cut; at least 25.
std::vector<std::string> ScreenRows(const std::string& screen);

} // namespace dicttest
