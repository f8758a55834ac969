// The run time's error report: "Runtime error N" and its description on the
// console and on standard error, then the program ends with exit code N.
#include "platform/dos_error.h"

#include "platform/console.h"
#include "platform/host/console_backend.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace platform::host {

[[noreturn]] void RunErrorDetail(DosError code, std::string_view detail) {
    static bool reporting = false;
    if (reporting) // failed while reporting: end without more ado
        ::_exit(code & 0xFF);
    reporting = true;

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
    // terminal that shows the screen, the message stands there already.
    bool onScreen = Backend().IsTerminal() && ::isatty(2);
    FinishConsole();
    if (onScreen)
        EndProgram(code);
    std::string line = message + "\n";
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t n = ::write(2, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    EndProgram(code);
}

} // namespace platform::host

namespace platform {

[[noreturn]] void RunError(DosError code) {
    host::RunErrorDetail(code, {});
}

} // namespace platform
