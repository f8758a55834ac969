// The keys that the unattended installation places ahead of the driver
// windows.
#pragma once

#include <cstdint>
#include <vector>

namespace tmbinstall {

// For the driver at DriverTable entry index and the option number: the
// second window opened first when the driver is there, the driver's function
// key, the option's, Return for the two closing prompts, and End, Return to
// leave each open window.
std::vector<std::uint16_t> DriverWindowKeys(std::uint8_t index, std::uint8_t option);

} // namespace tmbinstall
