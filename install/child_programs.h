// The programs the installer starts and waits for: the manual reader and the
// installer of the screen reader for Windows 3.1.
#pragma once

#include "common/speech.h"

#include <string>

namespace tmbinstall {

// Runs program with its command line; true when it could be started and
// ended with code 0. Otherwise the "Process error" line with the start
// error and the exit code, at column 10 of row 10, and a wait for Return.
bool RunChildProgram(const SpeechState& speech, const std::string& program,
                     const std::string& commandLine, bool clearFirst);

} // namespace tmbinstall
