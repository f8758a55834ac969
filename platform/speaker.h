// The PC speaker and the time of day.
#pragma once

#include <cstdint>

namespace platform {

// Starts a tone of the given frequency; NoSound stops it.
void Sound(std::uint16_t hertz);
void NoSound();
// Waits the given number of milliseconds.
void Delay(std::uint16_t milliseconds);

} // namespace platform
