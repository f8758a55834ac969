// The runtime directory, where resident programs' sockets live: the setting
// TIMBRALE_RUNTIME_DIR, else $XDG_RUNTIME_DIR/timbrale, else
// /tmp/timbrale-UID. It must be the user's own directory, not a symbolic
// link, with mode 0700 (no one else may enter it); one made here gets 0700.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::host {

// The directory as the settings name it (whether or not it exists).
std::filesystem::path RuntimeDirectoryPath();

// The directory when it can be used: it exists (or, with create, has been
// made), is a directory and no link, belongs to the user and is open to no
// one else. Otherwise nothing, and problem (when given) says why and what to
// do.
std::optional<std::filesystem::path> RuntimeDirectory(bool create, std::string* problem = nullptr);

// The socket path of vector n in the directory.
std::filesystem::path VectorSocketPath(const std::filesystem::path& directory, std::uint8_t n);

// True when path is a socket file that belongs to the user (not a link).
bool OwnSocketFile(const std::filesystem::path& path);

} // namespace platform::host
