// DOS error numbers and the run time's error report.
//
// Every failure of the host is turned into one of these numbers in one place
// (host/files/error_map.cpp); the programs see nothing else.
#pragma once

#include <cstdint>

namespace platform {

// A DOS error number. Its results cannot be dropped unnoticed: a call whose
// error is of no use (a clean-up after a failure) says so with (void). It
// stands for its number wherever a number is needed (the exit code, the
// error report); a number becomes a DosError only by a cast, where the host's
// failures are mapped.
enum [[nodiscard]] DosError : int{
    dosOk = 0,
    dosFileNotFound = 2,
    dosPathNotFound = 3,
    dosTooManyOpenFiles = 4,
    dosAccessDenied = 5,
    dosInvalidHandle = 6,
    dosNotEnoughMemory = 8,
    dosInvalidFormat = 11, // a child program that cannot be run
    dosInvalidDrive = 15,
    dosNotSameDevice = 17,
    dosNoMoreFiles = 18,
    // Errors of the run time rather than of DOS.
    rtDiskReadError = 100,
    rtDiskWriteError = 101,
    rtFileNotOpen = 103,
    rtRangeCheckError = 201, // also a failure the program does not foresee
    rtHeapOverflow = 203,
};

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
