/*
 * Closes descriptors and directory streams and hands them from owner to owner.
 */
#include "platform/host/support/owned_fd.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other)
        Reset(other.Release());
    return *this;
}

int OwnedFd::Close() {
    if (fd_ < 0)
        return 0;
    // Release empties fd_ first, so the destructor cannot close the same number again, even after
    // a failure. An interrupted close counts as done.
    int result = ::close(Release());
    return result == 0 || errno == EINTR ? 0 : errno;
}

void OwnedFd::Reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

} // namespace platform

namespace platform::host {

OwnedDirStream::OwnedDirStream(OwnedFd directory) {
    if (!directory.Valid())
        return;
    // fdopendir takes the descriptor over only when it succeeds; otherwise directory still owns it
    // and closes it.
    dir_ = fdopendir(directory.Get());
    if (dir_)
        directory.Release();
}

OwnedDirStream::~OwnedDirStream() {
    if (dir_)
        closedir(dir_);
}

dirent* OwnedDirStream::Next() {
    return dir_ ? readdir(dir_) : nullptr;
}

} // namespace platform::host
