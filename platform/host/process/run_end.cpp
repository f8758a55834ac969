// A run's end, and what is put back for the next run when runs unwind.
#include "platform/host/process/run_end.h"

#include "platform/host/process/run_reset.h"

#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace platform::host {

namespace {

bool unwinding = false;

} // namespace

void UnwindRunEnds(bool unwind) {
    unwinding = unwind;
}

bool RunEndsUnwind() {
    return unwinding;
}

[[noreturn]] void EndRun(int exitCode, std::string report) {
    if (unwinding)
        throw RunEnd{exitCode & 0xFF, std::move(report)};
    std::exit(exitCode & 0xFF);
}

[[noreturn]] void EndRunAtOnce(int exitCode, std::string report) {
    if (unwinding)
        throw RunEnd{exitCode & 0xFF, std::move(report)};
    ::_exit(exitCode & 0xFF);
}

void ResetForNextRun() {
    // The files first, while the drives they are on are still there.
    CloseEveryFile();
    ResetDriveMap();
    ResetConsole();
    ResetKeyboard();
    ResetScreenReader();
    ResetSpeaker();
    ResetVectors();
    ResetHeap();
    ResetProgram();
    ResetRunError();
}

std::optional<RunEnd> RunInThisProcess(const std::function<void()>& body) {
    const bool before = unwinding;
    unwinding = true;
    ResetForNextRun();
    std::optional<RunEnd> end;
    try {
        body();
    } catch (RunEnd& thrown) {
        end = std::move(thrown);
    }
    ResetForNextRun();
    unwinding = before;
    return end;
}

} // namespace platform::host
