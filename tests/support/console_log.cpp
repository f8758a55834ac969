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

} // namespace testsupport
