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

// The errors by which a peer's close shows on a send or a receive.
bool PeerClosedError(int error) {
    return error == EPIPE || error == ECONNRESET;
}

// Reads exactly length bytes before the deadline; with waitFirst, waits
// for them before the first read (a reply is never there at once).
// closed only when the connection ends before the first byte.
Exchange ReceiveAll(int fd, std::uint8_t* bytes, std::size_t length, Deadline deadline,
                    bool waitFirst) {
    if (waitFirst && !WaitFor(fd, POLLIN, deadline))
        return Exchange::failed;
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = ::recv(fd, bytes + done, length - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0 || PeerClosedError(errno))
            return done == 0 ? Exchange::closed : Exchange::failed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Exchange::failed;
        if (!WaitFor(fd, POLLIN, deadline))
            return Exchange::failed;
    }
    return Exchange::done;
}

} // namespace

OwnedFd ConnectToSocket(const std::filesystem::path& path) {
    if (!OwnSocketFile(path))
        return {};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid())
        return {};
    // A Unix socket connects at once or not at all (ECONNREFUSED: stale;
    // EAGAIN: its queue is full, which counts as absent for this call).
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !PeerIsOwnUser(fd.Get()))
        return {};
    return fd;
}

bool PeerIsOwnUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

Exchange SendAll(int fd, const std::string& bytes, Deadline deadline) {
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
        if (PeerClosedError(errno))
            return Exchange::closed;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Exchange::failed;
        if (!WaitFor(fd, POLLOUT, deadline))
            return Exchange::failed;
    }
    return Exchange::done;
}

Exchange ReceiveFrame(int fd, Deadline deadline, wire::FrameType& type, std::string& payload) {
    std::uint8_t header[wire::headerBytes];
    if (Exchange got = ReceiveAll(fd, header, sizeof header, deadline, true); got != Exchange::done)
        return got;
    std::size_t length = wire::GetWord(header + 2);
    type = static_cast<wire::FrameType>(header[1]);
    if (header[0] != wire::frameMagic || !wire::PayloadFits(type, length))
        return Exchange::failed;
    payload.assign(length, '\0');
    if (ReceiveAll(fd, reinterpret_cast<std::uint8_t*>(payload.data()), length, deadline, false) !=
        Exchange::done)
        return Exchange::failed;
    return Exchange::done;
}

Exchange Transact(int fd, const std::string& request, wire::FrameType replyType,
                  std::string& replyPayload, Deadline deadline) {
    if (Exchange sent = SendAll(fd, request, deadline); sent != Exchange::done)
        return sent;
    wire::FrameType type{};
    if (Exchange got = ReceiveFrame(fd, deadline, type, replyPayload); got != Exchange::done)
        return got;
    return type == replyType ? Exchange::done : Exchange::failed;
}

} // namespace platform::host
