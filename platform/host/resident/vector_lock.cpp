/*
 * Holds an exclusive flock on the directory itself until the descriptor closes.
 */
#include "platform/host/resident/vector_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace platform::host {

VectorLock::VectorLock(const std::filesystem::path& directory)
    : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A signal can interrupt the wait, so EINTR tries again.
    if (fd_.Valid())
        while (::flock(fd_.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
}

} // namespace platform::host
