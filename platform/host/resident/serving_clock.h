// The clock of ServeResident's time limits (SetServingClock, resident.h).
#pragma once

#include <chrono>

namespace platform::host {

using ServingTime = std::chrono::steady_clock::time_point;

// The time on the serving clock.
ServingTime ServingNow();
// True when a clock other than the host's is set.
bool ServingClockSet();

} // namespace platform::host
