// The speaker's tone through the sound card, where there is one.
#pragma once

#include <cstdint>

namespace platform::host {

// Opens the sound card on first use; false when there is none (or the build
// has no sound support), and the tone is then the terminal's bell.
bool ToneAvailable();
// Plays a square wave of hertz for milliseconds, returning when it has been
// handed to the card (a few milliseconds before it is heard to its end).
void PlayToneFor(std::uint16_t hertz, std::uint16_t milliseconds);
// Lets what was handed to the card be heard to its end.
void FinishTone();

} // namespace platform::host
