// The run time's error report: "Runtime error N" and its description on the
// console and on standard error, then the program ends with exit code N.
#include "platform/dos_error.h"

#include "platform/console.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/files/block_cache.h"
#include "platform/host/files/open_files.h"
#include "platform/write_all.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace platform::host {

[[noreturn]] void RunErrorDetail(DosError code, std::string_view detail) {
    static bool reporting = false;
    if (reporting) // failed while reporting: end without more ado
        ::_exit(code & 0xFF);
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
    if (!onScreen)
        WriteAll(2, message + "\n");
    std::exit(code & 0xFF);
}

} // namespace platform::host

namespace platform {

[[noreturn]] void RunError(DosError code) {
    host::RunErrorDetail(code, {});
}

} // namespace platform
