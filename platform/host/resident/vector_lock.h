// The runtime directory's lock, held while a program checks and takes a
// vector, so that two programs starting at once cannot both take it.
#pragma once

#include "platform/host/support/owned_fd.h"

#include <filesystem>

namespace platform::host {

class VectorLock {
  public:
    // Waits for the lock (nothing is locked when the directory cannot be
    // opened: the taking that follows fails on its own).
    explicit VectorLock(const std::filesystem::path& directory);

  private:
    OwnedFd fd_; // the lock goes with the descriptor
};

} // namespace platform::host
