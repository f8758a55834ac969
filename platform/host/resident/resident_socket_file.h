// The socket file of an installed resident program: its address, and its
// removal when it is still the program's own.
#pragma once

#include "platform/resident.h"

#include <string>
#include <sys/un.h>

namespace platform::host {

// The socket address of path; false when the path is too long for one.
bool FillAddress(const std::string& path, sockaddr_un& address);

// Removes the socket file when it is still the one the program made.
void RemoveOwnSocketFile(const ResidentSocket& socket);

} // namespace platform::host
