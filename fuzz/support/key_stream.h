// Keys for a program's procedures run inside a fuzz target: standard input
// becomes a pipe that the target fills before the run, read by the headless
// console as a user's keys (a byte for an ordinary key, 00h and the scan code
// for an extended one). The pipe never reaches its end, so the keys have to
// end the procedure; what it leaves is taken out after it.
#pragma once

#include <cstddef>
#include <string_view>

namespace fuzzsupport {

// The most key bytes one run may be given (less than a pipe holds).
inline constexpr std::size_t maxKeyBytes = 32768;

// Makes standard input the pipe (once, before the console reads a key) and
// puts the key bytes in it.
void PushKeyBytes(std::string_view keys);
// Reads every key still waiting, in the pipe and in the keyboard's buffer.
void DrainKeys();

// The key bytes as far as the last whole key: a trailing 00h without its
// scan code is left out, so that no key that follows is taken as one.
std::string_view WholeKeys(std::string_view keys);

} // namespace fuzzsupport
