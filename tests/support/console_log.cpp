/*
 * Runs a program with console logging on and turns the log text into steps. RunLogged reads the
 * log once after the run and hands the same text to ParseConsoleLog and BellsBeforeFirstScreen,
 * since lines before the first "screen" belong to no step.
 */
#include "tests/support/console_log.h"

#include <sstream>

namespace testsupport {

std::vector<ConsoleStep> ParseConsoleLog(const std::string& log) {
    std::vector<ConsoleStep> steps;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "screen") {
            ConsoleStep step;
            // Rows are taken as they are, so one that reads "bell" is not counted as a bell. The
            // row count is tested before getline, which leaves the line after row 25 to the outer
            // loop; a log cut short gives fewer rows.
            for (int r = 0; r < 25 && std::getline(in, line); ++r)
                step.screen.push_back(line);
            steps.push_back(step);
        } else if (line == "attributes" && !steps.empty()) {
            for (int r = 0; r < 25 && std::getline(in, line); ++r)
                steps.back().attributes.push_back(line);
        } else if (line.rfind("key ", 0) == 0 && !steps.empty()) {
            steps.back().key = line.substr(4);
        } else if (line == "bell" && !steps.empty()) {
            ++steps.back().bells;
        } else if (!steps.empty()) {
            steps.back().notes.push_back(line);
        }
    }
    return steps;
}

const std::string& ConsoleRow(const ConsoleStep& step, int r) {
    // Static because a reference to it is returned.
    static const std::string none;
    if (r < 1 || static_cast<std::size_t>(r) > step.screen.size())
        return none;
    return step.screen[static_cast<std::size_t>(r - 1)];
}

int BellsBeforeFirstScreen(const std::string& log) {
    int bells = 0;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line) && line != "screen")
        bells += line == "bell" ? 1 : 0;
    return bells;
}

LoggedRun RunLogged(const std::filesystem::path& binary, const TempDir& dir,
                    const std::vector<std::string>& args, const std::string& keys,
                    const std::map<std::string, std::string>& env) {
    const std::filesystem::path log = dir / "console.log";
    // A log left by an earlier run in the same directory must not be read as this run's.
    std::filesystem::remove(log);
    RunOptions options;
    options.workDir = dir.path();
    options.input = keys;
    options.env = env;
    // Set after the caller's settings are copied, so it replaces a value given there.
    options.env["TIMBRALE_CONSOLE_LOG"] = log.string();
    LoggedRun run;
    run.result = RunBinary(binary, args, options);
    const std::string text = ReadBytes(log);
    run.steps = ParseConsoleLog(text);
    run.leadingBells = BellsBeforeFirstScreen(text);
    return run;
}

} // namespace testsupport
