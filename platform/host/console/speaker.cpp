// The PC speaker. Headless, tones are logged ("sound N", "delay N",
// "nosound") and no time is spent waiting. On a terminal a tone is a square
// wave of its frequency on the sound card, heard for the waits while it is
// on; without a card each tone rings the terminal's bell.
#include "platform/speaker.h"

#include "platform/console.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/console/tone_output.h"
#include "platform/host/process/run_reset.h"

#include <cerrno>
#include <string>
#include <time.h>

namespace platform {

namespace {

// The frequency sounding now; 0 when the speaker is silent.
std::uint16_t sounding = 0;

void Sleep(std::uint16_t milliseconds) {
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace

namespace host {

void ResetSpeaker() {
    sounding = 0;
}

} // namespace host

void Sound(std::uint16_t hertz) {
    host::ConsoleLog("sound " + std::to_string(hertz));
    sounding = hertz;
    host::ConsoleBackend& backend = host::Backend();
    if (backend.IsTerminal()) {
        backend.Flush(host::Screen());
        if (!host::ToneAvailable())
            backend.Bell();
    }
}

void NoSound() {
    host::ConsoleLog("nosound");
    if (sounding != 0 && host::Backend().IsTerminal())
        host::FinishTone();
    sounding = 0;
}

void Delay(std::uint16_t milliseconds) {
    host::ConsoleLog("delay " + std::to_string(milliseconds));
    host::ConsoleBackend& backend = host::Backend();
    if (!backend.IsTerminal())
        return;
    backend.Flush(host::Screen());
    if (sounding != 0 && host::ToneAvailable())
        host::PlayToneFor(sounding, milliseconds);
    else
        Sleep(milliseconds);
}

} // namespace platform
