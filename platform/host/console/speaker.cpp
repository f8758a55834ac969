// The PC speaker. Headless, tones are logged ("sound N", "nosound") and no
// time is spent waiting; on a terminal each tone rings the terminal's bell.
#include "platform/speaker.h"

#include "platform/console.h"
#include "platform/host/console/console_backend.h"

#include <cerrno>
#include <string>
#include <time.h>

namespace platform {

void Sound(std::uint16_t hertz) {
    host::ConsoleLog("sound " + std::to_string(hertz));
    host::ConsoleBackend& backend = host::Backend();
    if (backend.IsTerminal()) {
        backend.Flush(host::Screen());
        backend.Bell();
    }
}

void NoSound() {
    host::ConsoleLog("nosound");
}

void Delay(std::uint16_t milliseconds) {
    host::ConsoleBackend& backend = host::Backend();
    if (!backend.IsTerminal())
        return;
    backend.Flush(host::Screen());
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace platform
