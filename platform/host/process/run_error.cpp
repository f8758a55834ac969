// The run time's error report: "Runtime error N" and its description on the
// console and on standard error, then the program ends with exit code N.
#include "platform/dos_error.h"

#include "platform/console.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/files/block_cache.h"
#include "platform/host/files/open_files.h"
#include "platform/host/process/run_end.h"
#include "platform/host/process/run_reset.h"
#include "platform/write_all.h"

#include <string>
#include <unistd.h>

namespace platform::host {

namespace {

bool reporting = false; // a report is under way

} // namespace

void ResetRunError() {
    reporting = false;
}

[[noreturn]] void RunErrorDetail(DosError code, std::string_view detail) {
    if (reporting) // failed while reporting: end without more ado
        EndRunAtOnce(code);
    reporting = true;
    // Files written so far stay on the disk: what the disk cache holds is
    // written back (a failure of that is not reported over this one).
    (void)WriteBackOpenFiles();

    std::string message = "Runtime error " + std::to_string(code) + ": " + DosErrorText(code);
    if (!detail.empty()) {
        message += " (";
        message += detail;
        message += ')';
    }
    message += '.';

    if (WhereX() > 1)
        WriteLn();
    WriteLn(message);

    // Standard error may be the terminal: give it back first. When it is the
    // terminal that shows the screen, the message stands there already. A
    // screen that cannot be written leaves the report to standard error and
    // its number as it is.
    bool onScreen = Backend().IsTerminal() && ::isatty(2);
    FinishConsole();
    // A run that unwinds hands the report to its caller instead.
    if (!onScreen && !RunEndsUnwind())
        WriteAll(2, message + "\n");
    EndRun(code, message);
}

} // namespace platform::host

namespace platform {

[[noreturn]] void RunError(DosError code) {
    host::RunErrorDetail(code, {});
}

} // namespace platform
