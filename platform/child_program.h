// Child programs, as DOS's EXEC runs them.
#pragma once

#include "platform/dos_error.h"

#include <string>

namespace platform {

// Runs the program at a DOS path (a .EXE or .COM resolves to the host
// executable file of that name) with the command line split at spaces, never
// through a shell, and waits for it. Returns the DOS start error (dosOk when
// it ran) and sets exitCode to the child's exit code. The console is handed
// to the child for the time it runs and redrawn after it.
DosError ExecProgram(const std::string& path, const std::string& commandLine, int& exitCode);

} // namespace platform
