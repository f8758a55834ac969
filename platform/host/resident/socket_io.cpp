#include "platform/host/resident/socket_io.h"

#include "platform/host/resident/runtime_dir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::host {

namespace {

// Milliseconds left before the deadline, rounded up; 0 when it has passed.
int MillisecondsLeft(Deadline deadline) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(ms);
}

// Waits for the events on fd until the deadline; false on timeout or error.
bool WaitFor(int fd, short events, Deadline deadline) {
    for (;;) {
        int left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        pollfd entry{fd, events, 0};
        int ready = ::poll(&entry, 1, left);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Reads exactly length bytes before the deadline; with waitFirst, waits
// for them before the first read (a reply is never there at once).
bool ReceiveAll(int fd, std::uint8_t* bytes, std::size_t length, Deadline deadline,
                bool waitFirst) {
    if (waitFirst && !WaitFor(fd, POLLIN, deadline))
        return false;
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = ::recv(fd, bytes + done, length - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        if (!WaitFor(fd, POLLIN, deadline))
            return false;
    }
    return true;
}

} // namespace

int ConnectToSocket(const std::filesystem::path& path) {
    if (!OwnSocketFile(path))
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A Unix socket connects at once or not at all (ECONNREFUSED: stale;
    // EAGAIN: its queue is full, which counts as absent for this call).
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !PeerIsOwnUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PeerIsOwnUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

bool SendAll(int fd, const std::string& bytes, Deadline deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t sent =
            ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        if (!WaitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool ReceiveFrame(int fd, Deadline deadline, wire::FrameType& type, std::string& payload) {
    std::uint8_t header[wire::headerBytes];
    if (!ReceiveAll(fd, header, sizeof header, deadline, true))
        return false;
    std::size_t length = wire::GetWord(header + 2);
    type = static_cast<wire::FrameType>(header[1]);
    if (header[0] != wire::frameMagic || !wire::PayloadFits(type, length))
        return false;
    payload.assign(length, '\0');
    return ReceiveAll(fd, reinterpret_cast<std::uint8_t*>(payload.data()), length, deadline, false);
}

bool Transact(int fd, const std::string& request, wire::FrameType replyType,
              std::string& replyPayload, Deadline deadline) {
    wire::FrameType type{};
    return SendAll(fd, request, deadline) && ReceiveFrame(fd, deadline, type, replyPayload) &&
           type == replyType;
}

} // namespace platform::host
