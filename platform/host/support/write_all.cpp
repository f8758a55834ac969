/*
 * Repeats writes until all bytes are out or an error stops them.
 */
#include "platform/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int WriteAllBytes(int fd, const void* data, std::size_t size, off_t position) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A position of 0 or more is moved on by what is done: from 100, after 30 bytes, the next
        // write goes to 130. A negative one uses the descriptor's own offset.
        ssize_t wrote = position >= 0 ? ::pwrite(fd, bytes + done, size - done,
                                                 position + static_cast<off_t>(done))
                                      : ::write(fd, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        // Without this, a write that takes nothing would repeat forever.
        if (wrote == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    int error = WriteAllBytes(fd, bytes.data(), bytes.size());
    if (error != 0)
        errno = error;
    return error == 0;
}

} // namespace platform
