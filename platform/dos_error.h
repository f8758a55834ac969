// DOS error numbers and the run time's error report.
//
// Every failure of the host is turned into one of these numbers in one place
// (host/files/error_map.cpp); the programs see nothing else.
#pragma once

#include <cstdint>

namespace platform {

using DosError = int;

inline constexpr DosError dosOk = 0;
inline constexpr DosError dosFileNotFound = 2;
inline constexpr DosError dosPathNotFound = 3;
inline constexpr DosError dosTooManyOpenFiles = 4;
inline constexpr DosError dosAccessDenied = 5;
inline constexpr DosError dosInvalidHandle = 6;
inline constexpr DosError dosNotEnoughMemory = 8;
inline constexpr DosError dosInvalidFormat = 11; // a child program that cannot be run
inline constexpr DosError dosInvalidDrive = 15;
inline constexpr DosError dosNotSameDevice = 17;
inline constexpr DosError dosNoMoreFiles = 18;
// Errors of the run time rather than of DOS.
inline constexpr DosError rtDiskReadError = 100;
inline constexpr DosError rtDiskWriteError = 101;
inline constexpr DosError rtFileNotOpen = 103;
inline constexpr DosError rtHeapOverflow = 203;

// A short description of an error number in words ("File not found").
const char* DosErrorText(DosError code);

// The run time's error report: writes "Runtime error N" and the description
// on the console and on standard error, restores the terminal and ends the
// program with exit code N. Every failure that a program does not foresee
// ends here.
[[noreturn]] void RunError(DosError code);

// Ends a DOS call that must not fail: RunError(code) unless code is dosOk.
inline void Check(DosError code) {
    if (code != dosOk)
        RunError(code);
}

} // namespace platform
