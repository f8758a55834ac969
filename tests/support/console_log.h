// The headless console's log (TIMBRALE_CONSOLE_LOG) cut into the steps of a
// run: the screen before each key read (or wait for a key), the key, and the
// bells that answered it.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ConsoleStep {
    std::vector<std::string> screen; // rows 1 to 25 as UTF-8, trailing blanks removed
    std::string key;                 // "1B", "00 51"; empty for a wait or the final screen
    int bells = 0;                   // bells after the key, before the next screen
};

// Bells logged before the first screen are counted in *leadingBells when it
// is given.
std::vector<ConsoleStep> ParseConsoleLog(const std::string& log, int* leadingBells = nullptr);

// A run of a program headless in dir, all keys on standard input, with its
// console log (console.log in dir) cut into steps.
struct LoggedRun {
    RunResult result;
    std::vector<ConsoleStep> steps;
    int leadingBells = 0;
};
LoggedRun RunLogged(const std::filesystem::path& binary, const TempDir& dir,
                    const std::vector<std::string>& args, const std::string& keys,
                    const std::map<std::string, std::string>& env = {});

} // namespace testsupport
