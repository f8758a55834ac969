// The PC text attribute as the terminal's colours (ECMA-48 SGR).
#pragma once

#include <cstdint>
#include <string>

namespace platform::host {

// Appends the SGR sequence that shows an attribute byte: the 16 foreground
// colours (8-15 as the bright colours 90-97), the 8 background colours and
// blink (bit 7). It starts from the terminal's own colours ("\x1B[0"), and
// light grey on black (07h) stays them, so that plain text looks as the
// user's terminal shows any text.
void AppendAttributeSgr(std::string& out, std::uint8_t attribute);

} // namespace platform::host
