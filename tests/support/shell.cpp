/*
 * Wraps the shell for tests: quoting a word, collecting a command's output and looking for tools.
 * Failures come back as plain values, an empty string, false or an empty path, and not as
 * exceptions.
 */
#include "tests/support/shell.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testsupport {

std::string ShellQuote(const std::string& text) {
    // Nothing is special between single quotes except the quote itself, so each one closes the
    // word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

bool HaveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

std::filesystem::path FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" start goes 0, 3, 6 and the loop ends past the size of 5. Empty entries are
    // skipped, so the current directory is not searched for them.
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos)
            end = directories.size();
        std::filesystem::path candidate =
            std::filesystem::path(directories.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace testsupport
