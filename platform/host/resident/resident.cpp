/*
 * Serves a resident program's vector over a Unix-domain stream socket and lets other programs
 * probe or unload it. ListenAtVector makes the stop pipe and the listening socket and must come
 * first, since ServeResident goes straight to its cleanup without them. ServeResident then polls
 * the pipe, the listener and the connections in one loop until a stop, an accepted unload or a
 * poll failure. Bytes go from Receive through AnswerRequestFrames into a connection's out buffer
 * and leave through Flush. Trouble with a peer only sets broken; the loop closes such connections
 * after its pass over them.
 */
#include "platform/resident.h"

#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/request_frames.h"
#include "platform/host/resident/runtime_dir.h"
#include "platform/host/resident/socket_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Written by StopResident, watched by ServeResident; made again in a child
// process, which must not share it with its parent.
int stopPipe[2] = {-1, -1};
// The process that made stopPipe. A forked child inherits this value along with the descriptors,
// so a mismatch with getpid tells MakeStopPipe that the pipe belongs to the parent.
pid_t stopPipeOwner = 0;

// What a peer may leave unread before it is dropped.
constexpr std::size_t maxPendingReplies = 64 * 1024;
// The most one Receive call takes. What remains in the socket makes the next poll return at once,
// so longer input is read over several rounds.
constexpr std::size_t receiveChunk = 4096;

using Clock = std::chrono::steady_clock;

// The state kept for one accepted peer. There is no destructor that closes fd, so code that drops
// an entry must close it first.
struct Connection {
    int fd = -1;
    std::string in;
    std::string out;
    bool broken = false;
    Clock::time_point lastFrame;     // made, or its last whole frame received
    Clock::time_point frameDeadline; // for the frame awaited or begun
    bool awaitingFrame = true;       // no frame yet, or one begun
};

bool MakeStopPipe() {
    if (stopPipe[0] >= 0 && stopPipeOwner == ::getpid())
        return true;
    // An inherited pipe: closing the descriptors here affects this process alone, and the parent's
    // ends stay open.
    if (stopPipe[0] >= 0) {
        ::close(stopPipe[0]);
        ::close(stopPipe[1]);
    }
    stopPipe[0] = stopPipe[1] = -1;
    // O_NONBLOCK is what ends the loop in DrainStopPipe once the pipe is empty, and it keeps
    // StopResident from waiting on a full pipe.
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopPipeOwner = ::getpid();
    return true;
}

void DrainStopPipe() {
    char bytes[64];
    // Reads until the pipe is empty, so several stop requests made before the loop wakes count as
    // one.
    while (::read(stopPipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The comparison is >= because the terminating zero needs a place too: with Linux's 108-byte
    // sun_path, 107 characters fit and 108 do not.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Removes the socket file when it is still the one we made.
void RemoveOwnSocketFile(const ResidentSocket& socket) {
    struct stat info {};
    if (socket.path.empty() || ::lstat(socket.path.c_str(), &info) != 0)
        return;
    // Another program may have renamed its own socket to this path since. Device and inode
    // identify the file itself, so a successor's socket is left in place.
    if (static_cast<std::uint64_t>(info.st_dev) == socket.device &&
        static_cast<std::uint64_t>(info.st_ino) == socket.inode)
        ::unlink(socket.path.c_str());
}

// Reads errno, so it must run before any cleanup call that could change it.
std::string ErrorText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Binds and listens under a temporary name, then renames the socket into
// place, so that it never exists without listening.
ResidentStatus BindAndListen(const std::filesystem::path& directory, std::uint8_t n,
                             ResidentSocket& socket, std::string& detail) {
    std::filesystem::path finalPath = host::VectorSocketPath(directory, n);
    // The name is a dot, the socket name, a dot and the process id, so processes do not collide on
    // it. It lies in the target directory because rename cannot cross file systems.
    std::string temporaryName = ".";
    temporaryName += wire::SocketName(n);
    temporaryName += '.';
    temporaryName += std::to_string(::getpid());
    std::filesystem::path temporary = directory / temporaryName;
    sockaddr_un address{};
    // Both paths are checked, but the order matters: the second call overwrites address, and bind
    // below must get the temporary path.
    if (!FillAddress(finalPath.native(), address) || !FillAddress(temporary.native(), address)) {
        detail = finalPath.string() + ": path too long for a socket";
        return ResidentStatus::failed;
    }
    ::unlink(temporary.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        detail = ErrorText("socket");
        return ResidentStatus::failed;
    }
    // The steps stop at the first failure. The mode is narrowed before listen, so no connection
    // can be made under wider permissions, and rename comes last, so the final name appears only
    // when the socket accepts connections.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(temporary.c_str(), 0600) != 0 ||
        ::listen(fd, static_cast<int>(wire::maxConnections)) != 0 ||
        ::rename(temporary.c_str(), finalPath.c_str()) != 0) {
        detail = ErrorText(finalPath.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return ResidentStatus::failed;
    }
    // A rename keeps the inode, so the file now at the final path gives the identity that
    // RemoveOwnSocketFile compares later. The caller's directory lock keeps other installers from
    // replacing it in between.
    struct stat info {};
    ::lstat(finalPath.c_str(), &info);
    socket.fd = fd;
    socket.vector = n;
    socket.path = finalPath.string();
    socket.device = static_cast<std::uint64_t>(info.st_dev);
    socket.inode = static_cast<std::uint64_t>(info.st_ino);
    detail = socket.path;
    return ResidentStatus::listening;
}

// Holds the runtime directory's lock while a program checks and takes a
// vector, so that two programs starting at once cannot both take it.
class DirectoryLock {
  public:
    explicit DirectoryLock(const std::filesystem::path& directory)
        : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // A signal can interrupt the wait for another holder, so EINTR starts the wait again.
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Closing the descriptor releases the flock, so the lock lasts as long as the object: in
    // ListenAtVector, until after the rename.
    ~DirectoryLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time and end the lock while the original
    // still counts on it.
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    int fd_;
};

// True when a live program listens at path: it takes a connection of this
// user, or its queue of connections is full (it is stopped or busy for the
// moment). Only a socket that refuses the connection outright is stale.
bool LiveProgramAt(const std::filesystem::path& path) {
    int live = host::ConnectToSocket(path);
    if (live >= 0) {
        ::close(live);
        return true;
    }
    sockaddr_un address{};
    if (!FillAddress(path.native(), address))
        return false;
    // ConnectToSocket does not say why it failed, so a second, non-blocking connect is made for
    // its errno.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Linux answers EAGAIN for a Unix socket whose queue is full, which means that someone still
    // holds it open. ECONNREFUSED gives false, and the caller may then replace the file.
    bool full = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);
    return full;
}

// Joins a header carrying the payload's size with the payload. UnloadResident builds its request
// with it too, with an empty payload.
std::string Reply(wire::FrameType type, const std::string& payload) {
    std::string frame;
    wire::PutHeader(frame, type, payload.size());
    return frame + payload;
}

std::string AnswerPeek(const ResidentImage& image, const std::uint8_t* payload) {
    std::size_t offset = wire::GetWord(payload);
    // The index is a size_t, so offset + 1 does not wrap: at offset 65535 in a 65536-byte image
    // the second byte is index 65536, which reads as 0.
    auto byteAt = [&](std::size_t at) -> std::uint8_t { return at < image.size() ? image[at] : 0; };
    std::string word;
    wire::PutWord(word, MakeWord(byteAt(offset + 1), byteAt(offset)));
    return Reply(wire::FrameType::peekReply, word);
}

std::string AnswerInterrupt(const ResidentHandler& handler, const std::uint8_t* payload,
                            std::size_t length) {
    ResidentCall call;
    wire::GetRegisters(payload, call.registers);
    // Kept so that a handler that throws halfway leaves no partly changed registers in the reply:
    // the caller gets back the values it sent. An empty handler has the same effect.
    Registers before = call.registers;
    call.text = {payload + wire::registerBytes, length - wire::registerBytes};
    try {
        if (handler)
            handler(call);
    } catch (...) {
        call.registers = before; // the call is dropped, the caller goes on
    }
    std::string registers;
    wire::PutRegisters(registers, call.registers);
    return Reply(wire::FrameType::interruptReply, registers);
}

// Sends what is pending without waiting; a peer that fails is broken.
void Flush(Connection& connection) {
    while (!connection.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; without it SIGPIPE
        // would by default end the whole program.
        ssize_t sent = ::send(connection.fd, connection.out.data(), connection.out.size(),
                              MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // A send may take only part: of 10000 pending bytes, 4096 sent leave 5904 for the next
            // turn of the loop.
            connection.out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        // The socket's buffer is full. The rest stays in out, and that makes ServeResident ask
        // poll for POLLOUT.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        connection.broken = true;
        return;
    }
    // Checked after sending, so only what the socket would not take counts; exactly 65536 bytes
    // are still allowed.
    if (connection.out.size() > maxPendingReplies)
        connection.broken = true;
}

// True when the peer has closed its end: a caller that gave up waiting (the
// program was stopped) has been told its unload failed, so it is not made.
bool CallerGone(int fd) {
    // MSG_PEEK leaves the byte for Receive. Only a result of 0, the end of the stream, means gone;
    // an error such as EAGAIN, or EBADF for fd -1, counts as still there. Unread bytes hide a
    // close, since they are reported first.
    char byte;
    ssize_t got;
    do
        got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    return got == 0;
}

} // namespace

namespace host {

bool AnswerRequestFrames(std::string& in, std::string& out, bool& broken, bool& answered, int fd,
                         const ResidentImage& image, const ResidentHandler& handler) {
    answered = false;
    std::size_t at = 0;
    bool unload = false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(in.data());
    // The subtraction cannot wrap, because at advances only over frames found to be whole.
    while (!unload && in.size() - at >= wire::headerBytes) {
        const std::uint8_t* frame = bytes + at;
        auto type = static_cast<wire::FrameType>(frame[1]);
        std::size_t length = wire::GetWord(frame + 2);
        bool request = type == wire::FrameType::peekRequest ||
                       type == wire::FrameType::interruptRequest ||
                       type == wire::FrameType::unloadRequest;
        // Tested before the length is used, so a bad header is refused without waiting for its
        // payload. Replies to earlier frames in the same buffer are already in out by then.
        if (frame[0] != wire::frameMagic || !request || !wire::PayloadFits(type, length)) {
            broken = true;
            return false;
        }
        if (in.size() - at < wire::headerBytes + length)
            break;
        const std::uint8_t* payload = frame + wire::headerBytes;
        if (type == wire::FrameType::peekRequest)
            out += AnswerPeek(image, payload);
        else if (type == wire::FrameType::interruptRequest)
            out += AnswerInterrupt(handler, payload, length);
        else
            unload = !CallerGone(fd);
        // An unload whose caller has gone is consumed here like any answered frame, and the walk
        // goes on with the next one.
        at += wire::headerBytes + length;
        answered = true;
    }
    in.erase(0, at);
    return unload;
}

} // namespace host

namespace {

void Receive(Connection& connection) {
    char chunk[receiveChunk];
    // One read for each wakeup, so a peer that sends without pause cannot keep the loop from the
    // others. End of stream marks the connection broken even if the peer closed only its sending
    // side, and replies still pending are then not sent.
    ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0)
        connection.in.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        connection.broken = true;
}

// Notes the frames answered on a connection: with nothing left over it is
// idle, free of a deadline; a frame begun must be whole in time.
void NoteFrames(Connection& connection, bool answered, Clock::time_point now) {
    if (answered)
        connection.lastFrame = now;
    // A new connection that has sent nothing fails this test, since it is still awaiting its first
    // frame, and so keeps the deadline set in AcceptAll.
    if (connection.in.empty() && (answered || !connection.awaitingFrame)) {
        connection.awaitingFrame = false;
        return;
    }
    // A new deadline starts only when a frame begins. Further pieces of the same frame leave it
    // alone: with a limit L, a frame begun at 0 is due at L even if more bytes come at L/2.
    if (answered || !connection.awaitingFrame) {
        connection.awaitingFrame = true;
        connection.frameDeadline = now + wire::frameTimeLimit;
    }
}

// The idle connection (nothing half received, nothing to send) that has
// gone longest without a frame; null when every one is busy.
Connection* LongestIdle(std::vector<Connection>& connections) {
    // A connection that has not sent its first frame qualifies too, ranked by when it was
    // accepted. The result points into the vector and is good only until the vector changes.
    Connection* oldest = nullptr;
    for (Connection& connection : connections)
        if (!connection.broken && connection.in.empty() && connection.out.empty() &&
            (!oldest || connection.lastFrame < oldest->lastFrame))
            oldest = &connection;
    return oldest;
}

void AcceptAll(int listenFd, std::vector<Connection>& connections) {
    for (;;) {
        // The listening socket is non-blocking, so the loop ends with EAGAIN once the queue is
        // empty.
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // ECONNABORTED concerns just the one peer that left before being accepted; others may
            // still be queued behind it.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!host::PeerIsOwnUser(fd)) {
            ::close(fd);
            continue;
        }
        // At the limit, the newcomer takes the place of the longest idle connection, or is turned
        // away when all are busy. The last entry is moved into the gap, so the order of the vector
        // changes.
        if (connections.size() >= wire::maxConnections) {
            Connection* oldest = LongestIdle(connections);
            if (!oldest) {
                ::close(fd);
                continue;
            }
            ::close(oldest->fd);
            *oldest = connections.back();
            connections.pop_back();
        }
        Clock::time_point now = Clock::now();
        Connection connection;
        connection.fd = fd;
        connection.lastFrame = now;
        // The first frame is timed from the accept, so a peer that connects and stays quiet does
        // not hold its place for good.
        connection.frameDeadline = now + wire::frameTimeLimit;
        connections.push_back(std::move(connection));
    }
}

// Closes the connections that are late with a frame; the time until the next
// deadline, for poll (-1: none).
int DropLateConnections(std::vector<Connection>& connections, Clock::time_point now) {
    Clock::duration next = Clock::duration::max();
    for (Connection& connection : connections) {
        // An idle connection has no deadline and does not shorten the wait.
        if (!connection.awaitingFrame || connection.broken)
            continue;
        if (connection.frameDeadline <= now)
            connection.broken = true;
        else
            next = std::min(next, connection.frameDeadline - now);
    }
    if (next == Clock::duration::max())
        return -1;
    // Rounded up, so 0.4 ms left becomes 1 rather than 0; a timeout of 0 would make poll return at
    // once, again and again, until the deadline.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next).count());
}

// The unload reply, sent after the socket file is gone; the peer gets a
// short while to take it.
void AnswerUnload(Connection& connection) {
    // Appended behind replies that are still pending, so the peer gets them in the order of its
    // requests. The unload goes ahead whether or not the peer takes them in time.
    connection.out += Reply(wire::FrameType::unloadReply, {});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    host::SendAll(connection.fd, connection.out, deadline);
    connection.out.clear();
}

} // namespace

ResidentStatus ListenAtVector(std::uint8_t n, ResidentSocket& socket, std::string& detail) {
    if (n < firstUserVector || n > lastUserVector) {
        detail = "not a vector from 60h to 6Fh";
        return ResidentStatus::failed;
    }
    std::string problem;
    auto directory = host::RuntimeDirectory(true, &problem);
    if (!directory) {
        detail = problem;
        return ResidentStatus::noRuntimeDirectory;
    }
    // Made before the vector is taken, so that a failure here leaves no socket file behind.
    if (!MakeStopPipe()) {
        detail = ErrorText("pipe");
        return ResidentStatus::failed;
    }
    DirectoryLock lock(*directory);
    std::filesystem::path path = host::VectorSocketPath(*directory, n);
    struct stat info {};
    // lstat does not follow links, so even a dangling symbolic link counts as something in the
    // way.
    if (::lstat(path.c_str(), &info) == 0) {
        if (!host::OwnSocketFile(path)) {
            detail = path.string() + ": exists and is not a socket of this user";
            return ResidentStatus::failed;
        }
        if (LiveProgramAt(path)) {
            detail = path.string();
            return ResidentStatus::vectorTaken;
        }
        // Stale: its program is gone. The rename below replaces it.
    }
    return BindAndListen(*directory, n, socket, detail);
}

void ServeResident(ResidentSocket& socket, const ResidentImage& image,
                   const ResidentHandler& handler) {
    std::vector<Connection> connections;
    std::vector<pollfd> watched;
    // Without a listening socket or a stop pipe the loop is skipped, and only the cleanup at the
    // end runs.
    bool running = socket.fd >= 0 && stopPipe[0] >= 0;
    int timeout = -1;
    while (running) {
        watched.clear();
        // The first two slots are fixed, so connections[i] is watched at i + 2: the first
        // connection has slot 2.
        watched.push_back({stopPipe[0], POLLIN, 0});
        watched.push_back({socket.fd, POLLIN, 0});
        for (const Connection& connection : connections) {
            short events = POLLIN;
            // Asked for only when something is pending; a socket with room is nearly always
            // writable, and poll would not wait at all.
            if (!connection.out.empty())
                events |= POLLOUT;
            watched.push_back({connection.fd, events, 0});
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[0].revents) {
            // The pipe is kept for a later ServeResident in this process, which would otherwise
            // stop at once on the old byte.
            DrainStopPipe();
            break;
        }
        bool unload = false;
        // Nothing is added to or removed from connections during this pass, so the reference and
        // the match with watched hold.
        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection& connection = connections[i];
            short revents = watched[i + 2].revents;
            if (!connection.broken && (revents & (POLLIN | POLLHUP | POLLERR))) {
                Receive(connection);
                bool answered = false;
                // The handler runs inside this call, so while it works the other connections and a
                // stop request wait.
                if (host::AnswerRequestFrames(connection.in, connection.out, connection.broken,
                                              answered, connection.fd, image, handler)) {
                    // The file goes before the reply, so a caller that hears of the unload finds
                    // the path already free.
                    RemoveOwnSocketFile(socket);
                    AnswerUnload(connection);
                    unload = true;
                    break;
                }
                NoteFrames(connection, answered, Clock::now());
            }
            // Tried without waiting for POLLOUT, so replies just made usually leave in the same
            // round.
            if (!connection.broken)
                Flush(connection);
        }
        if (unload)
            break;
        DropLateConnections(connections, Clock::now());
        // The predicate also closes the descriptor. That works because erase_if applies it exactly
        // once to each element.
        std::erase_if(connections, [](const Connection& connection) {
            if (connection.broken)
                ::close(connection.fd);
            return connection.broken;
        });
        // Accepting comes after the removal, so places just freed count towards the limit, and
        // after the pass, since new entries have no slot in watched.
        if (watched[1].revents & POLLIN)
            AcceptAll(socket.fd, connections);
        // Computed again because connections accepted just now bring deadlines of their own.
        timeout = DropLateConnections(connections, Clock::now());
    }
    for (Connection& connection : connections)
        ::close(connection.fd);
    CloseResident(socket);
}

void StopResident() {
    if (stopPipe[1] >= 0) {
        char byte = 1;
        // The result can be ignored when the pipe is full: bytes already waiting there will stop
        // the loop just as well.
        [[maybe_unused]] ssize_t written = ::write(stopPipe[1], &byte, 1);
    }
}

void CloseResident(ResidentSocket& socket) {
    RemoveOwnSocketFile(socket);
    if (socket.fd >= 0)
        ::close(socket.fd);
    // With fd at -1 and the path empty, a second call does nothing.
    socket.fd = -1;
    socket.path.clear();
}

std::string RuntimeDirectoryProblem() {
    struct stat info {};
    // Only a missing directory is taken as no problem here; other lstat errors go on to
    // RuntimeDirectory, which supplies the text.
    if (::lstat(host::RuntimeDirectoryPath().c_str(), &info) != 0 && errno == ENOENT)
        return {}; // not made yet: nothing listens there
    std::string problem;
    if (host::RuntimeDirectory(false, &problem))
        return {};
    return problem;
}

VectorHolder ProbeVector(std::uint8_t n) {
    VectorHolder holder;
    auto directory = host::RuntimeDirectory(false);
    if (n < firstUserVector || n > lastUserVector || !directory)
        return holder;
    std::filesystem::path path = host::VectorSocketPath(*directory, n);
    int fd = host::ConnectToSocket(path);
    if (fd < 0) {
        if (LiveProgramAt(path))
            holder.state = HolderState::silent; // its queue of connections is full
        return holder;
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // Asked before the request is sent, so the process id is known even when the program does not
    // answer.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0)
        holder.pid = credentials.pid;
    std::string request;
    // A peek at offset 0 is used because it changes nothing in the program. The word returned is
    // not looked at; what counts is that a reply came in time.
    wire::PutHeader(request, wire::FrameType::peekRequest, 2);
    wire::PutWord(request, 0);
    std::string reply;
    auto deadline = std::chrono::steady_clock::now() + wire::replyTimeout;
    holder.state = host::Transact(fd, request, wire::FrameType::peekReply, reply, deadline)
                       ? HolderState::answering
                       : HolderState::silent;
    ::close(fd);
    return holder;
}

UnloadStatus UnloadResident(std::uint8_t n) {
    if (n < firstUserVector || n > lastUserVector)
        return UnloadStatus::absent;
    auto directory = host::RuntimeDirectory(false);
    if (!directory)
        return UnloadStatus::absent;
    int fd = host::ConnectToSocket(host::VectorSocketPath(*directory, n));
    if (fd < 0)
        return UnloadStatus::absent;
    std::string request = Reply(wire::FrameType::unloadRequest, {});
    std::string reply;
    auto deadline = std::chrono::steady_clock::now() + wire::replyTimeout;
    // If the time runs out, closing fd tells the other side: when it gets to the request later,
    // CallerGone drops the unload, which agrees with the failed result given here.
    bool done = host::Transact(fd, request, wire::FrameType::unloadReply, reply, deadline);
    ::close(fd);
    return done ? UnloadStatus::unloaded : UnloadStatus::failed;
}

} // namespace platform
