// The stop signal of a serving resident program: StopResident (resident.h)
// writes to a pipe that ServeResident watches. The pipe is made again in a
// child process, which must not share it with its parent.
#pragma once

namespace platform::host {

// Makes the pipe for this process when it has none; false when it cannot.
bool MakeStopSignal();
// The end ServeResident watches; -1 before MakeStopSignal.
int StopSignalFd();
// Takes the bytes written to it, so that the next serving waits again.
void DrainStopSignal();

} // namespace platform::host
