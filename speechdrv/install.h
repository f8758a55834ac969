// Installing the stand-in at its vector, detaching from the terminal, and
// unloading it.
#pragma once

#include "platform/resident.h"

#include <cstdint>
#include <string>

namespace tmbspeak {

// Listens at the vector, or at the first free one from 60h when vector is 0.
// False with a message for the user when it cannot.
bool InstallAt(std::uint8_t vector, platform::ResidentSocket& socket, std::string& message);

// Goes on in a child process of its own session; the caller (parent) waits
// until the child calls DetachedReady, then prints installed and ends with
// exit code 0, or 1 when the child ended first. Returns in the child only.
void Detach(platform::ResidentSocket& socket, const std::string& installed);
// Called by the child once it serves: standard input, output and error go
// to /dev/null and the parent is released.
void DetachedReady();

// tmbspeak --unload: the stand-in at the vector, or the first one found
// from 60h when vector is 0. The exit code.
int Unload(std::uint8_t vector);

} // namespace tmbspeak
