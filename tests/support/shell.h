// Shell commands from tests: quoting, output, and whether a tool is there.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The text as one single-quoted shell word.
std::string ShellQuote(const std::string& text);
// What the command writes on standard output (run by /bin/sh).
std::string CommandOutput(const std::string& command);
// True when tmux can be started.
bool HaveTmux();
// The program of that name found on PATH, or an empty path.
std::filesystem::path FindProgram(const std::string& name);

} // namespace testsupport
