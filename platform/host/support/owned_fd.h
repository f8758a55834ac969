// Owners of host resources: a file descriptor (platform/owned_fd.h) and a
// directory stream, each closed by its owner's end and moved, never copied.
// Every descriptor the platform holds (files, sockets, pipes, locks) is held
// by an OwnedFd.
#pragma once

#include "platform/owned_fd.h"

#include <dirent.h>

namespace platform::host {

using platform::OwnedFd;

// A directory stream; the descriptor it reads goes with it.
class OwnedDirStream {
  public:
    // Reads the directory open (for reading) on directory; invalid when it
    // cannot be read.
    explicit OwnedDirStream(OwnedFd directory);
    OwnedDirStream(OwnedDirStream&& other) noexcept : dir_(other.dir_) { other.dir_ = nullptr; }
    OwnedDirStream& operator=(OwnedDirStream&&) = delete;
    OwnedDirStream(const OwnedDirStream&) = delete;
    OwnedDirStream& operator=(const OwnedDirStream&) = delete;
    ~OwnedDirStream();

    bool Valid() const { return dir_ != nullptr; }
    // The next entry, or nullptr at the end.
    dirent* Next();

  private:
    DIR* dir_ = nullptr;
};

} // namespace platform::host
