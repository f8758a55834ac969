// A program's run: command-line arguments, exit code, and the set-up and
// tear-down of the console around the program's main block.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Runs a program: sets up the console (terminal or headless), the drive map
// and the interrupt vectors, calls body, and ends the program with the exit
// code set by Halt or 0. Call it from main and return its result.
int RunProgram(int argc, char** argv, void (*body)());

// Number of command-line arguments (the program name not counted).
int ParamCount();
// Argument i, 1-based; ParamStr(0) is the program's DOS path. Out of range: "".
std::string ParamStr(int i);

// Ends the program at once with the exit code (the screen and terminal are
// finished as on a normal end).
[[noreturn]] void Halt(int exitCode = 0);

} // namespace platform
