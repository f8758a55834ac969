/*
 * Opens Unix stream connections, which the caller has to close, and tells whether the other side
 * hung up. The receive timeout set in RawConnect bounds the wait in ClosedByPeer.
 */
#include "tests/support/raw_socket.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

int RawConnect(const std::filesystem::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

bool ClosedByPeer(int fd) {
    char byte;
    // Only an orderly end gives 0; a timeout or error gives -1, and a waiting byte is consumed and
    // gives 1.
    return ::recv(fd, &byte, 1, 0) == 0;
}

} // namespace testsupport
