// Waiting in tests for something another process does: the condition is asked
// again and again until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Whether the condition came to hold within the timeout; it is asked at once,
// then every 25 ms.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

} // namespace testsupport
