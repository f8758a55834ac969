// Runs a built program as a user would: its binary, arguments, keys on
// standard input, a working directory and settings in the environment.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1; // exit status, or 128 + signal
    bool timedOut = false;
    std::string out; // standard output (the final screen when headless)
    std::string err; // standard error
};

struct RunOptions {
    std::filesystem::path workDir;          // empty: the test's own
    std::string input;                      // bytes on standard input
    std::map<std::string, std::string> env; // added to (or replacing) the environment
    std::chrono::milliseconds timeout{20000};
};

// Path of a built program in the build's bin directory.
std::filesystem::path Program(const std::string& name);

RunResult RunBinary(const std::filesystem::path& binary, const std::vector<std::string>& args,
                    const RunOptions& options = {});

// As RunBinary, with standard output written to the file stdoutFile
// (/dev/full) instead of out, or closed when stdoutFile is empty.
RunResult RunBinaryOutputTo(const std::filesystem::path& binary,
                            const std::vector<std::string>& args, const RunOptions& options,
                            const std::filesystem::path& stdoutFile);

} // namespace testsupport
