#include "platform/host/resident/stop_signal.h"

#include "platform/host/support/owned_fd.h"
#include "platform/resident.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The one pipe of the process (StopResident must find it from a signal
// handler, so it cannot be handed around) and the process that made it.
host::OwnedFd stopRead, stopWrite;
pid_t stopOwner = 0;

} // namespace

namespace host {

bool MakeStopSignal() {
    if (stopRead.Valid() && stopOwner == ::getpid())
        return true;
    stopRead.Reset();
    stopWrite.Reset();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopRead.Reset(ends[0]);
    stopWrite.Reset(ends[1]);
    stopOwner = ::getpid();
    return true;
}

int StopSignalFd() {
    return stopRead.Get();
}

void DrainStopSignal() {
    char bytes[64];
    while (::read(stopRead.Get(), bytes, sizeof bytes) > 0) {
    }
}

} // namespace host

void StopResident() {
    if (stopWrite.Valid()) {
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(stopWrite.Get(), &byte, 1);
    }
}

} // namespace platform
