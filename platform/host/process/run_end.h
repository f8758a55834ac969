// Where a program's run ends: the process ends with the exit code, as a
// program's does. A test or fuzz target that runs a program's procedures
// many times in its own process sets the run's end to unwind instead: the
// end is thrown as a RunEnd (every destructor on the way runs) and caught by
// the caller after the run, and ResetForNextRun puts back everything the
// platform keeps between calls, so that the next run starts as in a fresh
// process. No user setting reaches this; a test calls RunInThisProcess (or
// UnwindRunEnds).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::host {

// A run's end, thrown when runs unwind. It is no std::exception, so that
// nothing that catches those takes it for a failure of the program.
struct RunEnd {
    int exitCode = 0;
    // The run time's error report ("Runtime error N: ..."), which is then
    // not written to standard error; empty after Halt or a normal end.
    std::string report;
};

// From now on (or no longer) a run's end unwinds instead of ending the
// process.
void UnwindRunEnds(bool unwind);
bool RunEndsUnwind();

// The run ends with the exit code: the process exits (its exit handlers
// run), or RunEnd is thrown.
[[noreturn]] void EndRun(int exitCode, std::string report = {});
// The same without the exit handlers, for an end inside an end.
[[noreturn]] void EndRunAtOnce(int exitCode, std::string report = {});

// Everything the platform keeps between calls as in a fresh process: no
// drive in memory and the drive setting read again, no open file, an empty
// disk cache, a new console (blank screen, whole window, cursor home, empty
// keyboard buffer, the headless input read anew), the interrupt vectors
// unset, the whole heap budget, no error being reported.
void ResetForNextRun();

// One run in this process: the platform put back before and after it, its
// end unwound and caught. The end, or nullopt when body returned.
std::optional<RunEnd> RunInThisProcess(const std::function<void()>& body);

} // namespace platform::host
