// A raw connection to a resident program's socket, for tests that send what
// a well-behaved caller never would.
#pragma once

#include <filesystem>

namespace testsupport {

// A connected socket (replies time out after 10 s), or -1.
int RawConnect(const std::filesystem::path& path);

// True when the resident program has closed the connection rather than
// answered: a read on it ends (it waits as long as a reply may take).
bool ClosedByPeer(int fd);

} // namespace testsupport
