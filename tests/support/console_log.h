// The headless console's log (TIMBRALE_CONSOLE_LOG) cut into the steps of a
// run: the screen (and its attributes, when logged) before each key read,
// the key, and what followed it up to the next key read.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ConsoleStep {
    std::vector<std::string> screen;     // rows 1 to 25, UTF-8, trailing blanks removed
    std::vector<std::string> attributes; // rows 1 to 25, 80 attributes in hex each, if logged
    std::string key;                     // "1B", "00 51"; empty for the final screen
    int bells = 0;                       // bells after the key, before the next key read
    std::vector<std::string> notes;      // other lines after the key: sound, delay, diskette
};

std::vector<ConsoleStep> ParseConsoleLog(const std::string& log);

// Row r (1-based) of a step's screen; empty when there is no such row.
const std::string& ConsoleRow(const ConsoleStep& step, int r);

// The bells logged before the first screen (a program's start).
int BellsBeforeFirstScreen(const std::string& log);

// A run of a program headless in dir, all keys on standard input, with its
// console log (console.log in dir) cut into steps.
struct LoggedRun {
    RunResult result;
    std::vector<ConsoleStep> steps;
    int leadingBells = 0; // bells before the first screen
};
LoggedRun RunLogged(const std::filesystem::path& binary, const TempDir& dir,
                    const std::vector<std::string>& args, const std::string& keys,
                    const std::map<std::string, std::string>& env = {});

} // namespace testsupport
