// What the open files hold back, written out at the points where the disk
// must show what the program has written: before a rename, a delete or the
// setting of a time, before a child program runs, at the end of the program
// and in the error report.
#pragma once

#include "platform/dos_error.h"

namespace platform::host {

// Writes out the held-back writes of every open file and the disk cache's
// changed blocks, and lets go of what was read ahead (another program may
// change the files). The first failure is the result; everything is tried.
platform::DosError WriteBackOpenFiles();

// The first error of a close that a file object made on its own when it
// went, which nobody took; dosOk when there was none. Taking it clears it.
// The end of the program reports it as a failed write-back at the end.
platform::DosError TakeDroppedCloseError();
// Keeps the error of such a close, when it is the first one.
void KeepDroppedCloseError(platform::DosError error);

} // namespace platform::host
