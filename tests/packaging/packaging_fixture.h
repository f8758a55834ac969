// Helpers of the tests of the suite as installed: the build's parts, tools
// found on PATH, and runs with the build and source folders out of sight.
#pragma once

#include "tests/support/run_binary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace packagingtest {

std::filesystem::path BuildDir();
// The manual pages as the build makes them.
std::filesystem::path ManDir();
// The suite's programs this build has made.
std::vector<std::string> BuiltPrograms();
// What tmbspeak --version of the build says (engines and audio built in).
std::string BuiltVersionText();

// Runs a tool found on PATH (exit code -1 and err set when it is not there).
testsupport::RunResult RunTool(const std::string& tool, const std::vector<std::string>& args,
                               const testsupport::RunOptions& options = {});

// True when a program can be run with the build and source folders hidden
// (a private mount namespace with empty file systems over both).
bool CanHideBuild();
// Runs the binary so, as after the build folder was deleted.
testsupport::RunResult RunWithBuildHidden(const std::filesystem::path& binary,
                                          const std::vector<std::string>& args,
                                          const testsupport::RunOptions& options = {});

} // namespace packagingtest
