#include "platform/host/resident/serving_clock.h"

#include "platform/resident.h"

namespace platform {

namespace {

// The clock set for the process, made on first use so that a clock set while
// the program's statics are made is not lost.
ServingClock& SetClock() {
    static ServingClock clock;
    return clock;
}

} // namespace

void SetServingClock(ServingClock clock) {
    SetClock() = std::move(clock);
}

namespace host {

ServingTime ServingNow() {
    const ServingClock& clock = SetClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

bool ServingClockSet() {
    return static_cast<bool>(SetClock());
}

} // namespace host

} // namespace platform
