/*
 * Starts the converter as a child process on a directory passed off as drive C:, and turns the
 * text of a final screen into rows that tests can index.
 */
#include "tests/dict/converter_run.h"

#include <algorithm>
#include <sstream>

namespace dicttest {

testsupport::RunResult RunConverter(const std::filesystem::path& drive,
                                    const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env) {
    // Must outlive the run, because the environment below carries its path.
    testsupport::TempDir runtime;
    testsupport::RunOptions options;
    options.workDir = drive;
    options.env = {{"TIMBRALE_DRIVES", "C=" + drive.string()},
                   {"TIMBRALE_RUNTIME_DIR", runtime.path().string()}};
    // Applied last, so a caller's value replaces a default of the same name.
    for (const auto& [key, value] : env)
        options.env[key] = value;
    return testsupport::RunBinary(testsupport::Program("tmbdicnv"), args, options);
}

std::vector<std::string> ScreenRows(const std::string& screen) {
    std::vector<std::string> rows;
    std::istringstream in(screen);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        rows.push_back(line);
    }
    // Three rows gain 22 empty ones, so rows[24] can be read whatever the screen held.
    rows.resize(std::max<std::size_t>(rows.size(), 25));
    return rows;
}

} // namespace dicttest
