// Looking at a vector from outside its program: whether a live program
// listens there.
#pragma once

#include <filesystem>

namespace platform::host {

// True when a live program listens at path: it takes a connection of this
// user, or its queue of connections is full (it is stopped or busy for the
// moment). Only a socket that refuses the connection outright is stale.
bool LiveProgramAt(const std::filesystem::path& path);

} // namespace platform::host
