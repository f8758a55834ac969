// A raw connection to a resident program's socket, for tests that send what
// a well-behaved caller never would.
#pragma once

#include <filesystem>

namespace testsupport {

// A connected socket (replies time out after 10 s), or -1.
int RawConnect(const std::filesystem::path& path);

} // namespace testsupport
