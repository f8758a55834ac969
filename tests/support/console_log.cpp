#include "tests/support/console_log.h"

#include <sstream>

namespace testsupport {

std::vector<ConsoleStep> ParseConsoleLog(const std::string& log, int* leadingBells) {
    std::vector<ConsoleStep> steps;
    int leading = 0;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "screen") {
            ConsoleStep step;
            for (int r = 0; r < 25 && std::getline(in, line); ++r)
                step.screen.push_back(line);
            steps.push_back(step);
        } else if (line.rfind("key ", 0) == 0 && !steps.empty()) {
            steps.back().key = line.substr(4);
        } else if (line == "bell") {
            ++(steps.empty() ? leading : steps.back().bells);
        }
    }
    if (leadingBells)
        *leadingBells = leading;
    return steps;
}

LoggedRun RunLogged(const std::filesystem::path& binary, const TempDir& dir,
                    const std::vector<std::string>& args, const std::string& keys,
                    const std::map<std::string, std::string>& env) {
    const std::filesystem::path log = dir / "console.log";
    std::filesystem::remove(log);
    RunOptions options;
    options.workDir = dir.path();
    options.input = keys;
    options.env = env;
    options.env["TIMBRALE_CONSOLE_LOG"] = log.string();
    LoggedRun run;
    run.result = RunBinary(binary, args, options);
    run.steps = ParseConsoleLog(ReadBytes(log), &run.leadingBells);
    return run;
}

} // namespace testsupport
