// The search for the resident speech driver, as every program and the
// console's screen reader make it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The vectors 60h to 6Fh in order: a vector whose handler carries the
// driver's signature at offset 2 is asked the presence call once, and the
// first that answers a non-zero AL is the driver's. Nothing when none answers.
std::optional<std::uint8_t> FindSpeechDriverVector();

} // namespace platform
