// ProbeVector and UnloadResident: asking the program at a vector from
// outside it.
#include "platform/host/resident/resident_probe.h"

#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/resident_socket_file.h"
#include "platform/host/resident/runtime_dir.h"
#include "platform/host/resident/socket_io.h"
#include "platform/host/support/owned_fd.h"
#include "platform/resident.h"

#include <cerrno>
#include <sys/socket.h>

namespace platform {

namespace host {

// ConnectToSocket gives the same empty descriptor for every failure, so a second connect is made
// here to read its errno.
bool LiveProgramAt(const std::filesystem::path& path) {
    if (ConnectToSocket(path).Valid())
        return true;
    sockaddr_un address{};
    if (!FillAddress(path.native(), address))
        return false;
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid())
        return false;
    // On a non-blocking Unix socket a full queue gives EAGAIN, so a listener still holds it; a
    // stale file gives ECONNREFUSED and so false.
    return ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
           (errno == EAGAIN || errno == EWOULDBLOCK);
}

} // namespace host

// A vector out of range, an unusable directory or no live listener returns holder as constructed.
VectorHolder ProbeVector(std::uint8_t n) {
    VectorHolder holder;
    auto directory = host::RuntimeDirectory(false);
    if (n < firstUserVector || n > lastUserVector || !directory)
        return holder;
    std::filesystem::path path = host::VectorSocketPath(*directory, n);
    host::OwnedFd fd = host::ConnectToSocket(path);
    if (!fd.Valid()) {
        if (host::LiveProgramAt(path))
            holder.state = HolderState::silent; // its queue of connections is full
        return holder;
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel supplies the pid, so it is known even when the program never answers and the
    // state ends as silent.
    if (::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0)
        holder.pid = credentials.pid;
    std::string request;
    // The payload length of 2 covers the one word put after the header.
    wire::PutHeader(request, wire::FrameType::peekRequest, 2);
    wire::PutWord(request, 0);
    std::string reply;
    auto deadline = std::chrono::steady_clock::now() + wire::replyTimeout;
    // The one deadline covers both sending and receiving; a closed connection, a timeout or a
    // reply of another type all count as silent.
    holder.state = host::Transact(fd.Get(), request, wire::FrameType::peekReply, reply, deadline) ==
                           host::Exchange::done
                       ? HolderState::answering
                       : HolderState::silent;
    return holder;
}

// The serving loop calls RemoveOwnSocketFile before it sends the unload reply, so the reply tells
// the caller that this step is over.
UnloadStatus UnloadResident(std::uint8_t n) {
    if (n < firstUserVector || n > lastUserVector)
        return UnloadStatus::absent;
    auto directory = host::RuntimeDirectory(false);
    if (!directory)
        return UnloadStatus::absent;
    host::OwnedFd fd = host::ConnectToSocket(host::VectorSocketPath(*directory, n));
    if (!fd.Valid())
        return UnloadStatus::absent;
    std::string request = wire::MakeFrame(wire::FrameType::unloadRequest, {});
    std::string reply;
    auto deadline = std::chrono::steady_clock::now() + wire::replyTimeout;
    bool done = host::Transact(fd.Get(), request, wire::FrameType::unloadReply, reply, deadline) ==
                host::Exchange::done;
    // Here a program did accept the connection, so a missing or wrong reply is failed, not absent.
    return done ? UnloadStatus::unloaded : UnloadStatus::failed;
}

} // namespace platform
