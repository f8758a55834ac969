// ServeResident: one thread answers every connection in turn, with poll.
#include "platform/resident.h"

#include "platform/host/resident/connection_slots.h"
#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/request_frames.h"
#include "platform/host/resident/resident_socket_file.h"
#include "platform/host/resident/serving_clock.h"
#include "platform/host/resident/socket_io.h"
#include "platform/host/resident/stop_signal.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace platform {

namespace {

using host::Connection;
using host::ServingTime;

// What a peer may leave unread before it is dropped.
constexpr std::size_t maxPendingReplies = 64 * 1024;
constexpr std::size_t receiveChunk = 4096;

// Sends what is pending without waiting; a peer that fails is broken.
void Flush(Connection& connection) {
    while (!connection.out.empty()) {
        ssize_t sent = ::send(connection.fd.Get(), connection.out.data(), connection.out.size(),
                              MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            connection.out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        connection.broken = true;
        return;
    }
    if (connection.out.size() > maxPendingReplies)
        connection.broken = true;
}

// Reads what has come, one chunk; true when any byte did.
bool Receive(Connection& connection) {
    char chunk[receiveChunk];
    ssize_t got = ::recv(connection.fd.Get(), chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
        connection.in.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        connection.broken = true;
    return false;
}

// Takes the callers waiting, as long as fewer than maxOpenConnections are
// open; the rest wait in the listening socket's queue.
void AcceptWaiting(int listenFd, host::ConnectionSlots& slots, ServingTime now) {
    while (slots.All().size() < wire::maxOpenConnections) {
        host::OwnedFd fd(::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.Valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (host::PeerIsOwnUser(fd.Get()))
            slots.Add(std::move(fd), now);
    }
}

// The unload reply, sent after the socket file is gone; the peer gets a
// short while to take it.
void AnswerUnload(Connection& connection) {
    connection.out += wire::MakeFrame(wire::FrameType::unloadReply, {});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    [[maybe_unused]] host::Exchange sent =
        host::SendAll(connection.fd.Get(), connection.out, deadline);
    connection.out.clear();
}

// The poll timeout until the next event of the slots (-1: none); with a
// clock of the test's, never more than a tick.
int PollTimeout(const host::ConnectionSlots& slots, ServingTime now) {
    std::optional<ServingTime> next = slots.NextEvent(wire::maxConnections, now);
    int timeout = -1;
    if (next)
        timeout =
            static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*next - now).count());
    if (host::ServingClockSet()) {
        auto tick = static_cast<int>(servingClockTick.count());
        timeout = timeout < 0 ? tick : std::min(timeout, tick);
    }
    return timeout;
}

// Answers what each connection sent, as seen at now; true when one asked to
// unload (its reply is sent and the socket file removed).
bool AnswerConnections(host::ConnectionSlots& slots, const std::vector<pollfd>& watched,
                       std::size_t first, ServingTime now, ResidentSocket& socket,
                       const ResidentImage& image, const ResidentHandler& handler) {
    std::vector<Connection>& connections = slots.All();
    for (std::size_t i = 0; i < connections.size(); ++i) {
        Connection& connection = connections[i];
        short revents = watched[first + i].revents;
        if (!connection.broken && (revents & (POLLIN | POLLHUP | POLLERR))) {
            bool gotBytes = Receive(connection);
            bool answered = false;
            if (host::AnswerRequestFrames(connection.in, connection.out, connection.broken,
                                          answered, connection.fd.Get(), image, handler)) {
                host::RemoveOwnSocketFile(socket);
                AnswerUnload(connection);
                return true;
            }
            slots.NoteReceived(connection, gotBytes, answered, now);
        }
        if (!connection.broken)
            Flush(connection);
    }
    return false;
}

} // namespace

void ServeResident(ResidentSocket& socket, const ResidentImage& image,
                   const ResidentHandler& handler) {
    host::ConnectionSlots slots;
    std::vector<pollfd> watched;
    bool running = socket.fd >= 0 && host::StopSignalFd() >= 0;
    int timeout = -1;
    while (running) {
        watched.clear();
        watched.push_back({host::StopSignalFd(), POLLIN, 0});
        bool room = slots.All().size() < wire::maxOpenConnections;
        watched.push_back({socket.fd, static_cast<short>(room ? POLLIN : 0), 0});
        for (const Connection& connection : slots.All()) {
            short events = POLLIN;
            if (!connection.out.empty())
                events |= POLLOUT;
            watched.push_back({connection.fd.Get(), events, 0});
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[0].revents) {
            host::DrainStopSignal();
            break;
        }
        // One time for the whole round: what came in it came before any
        // reply of it went out.
        ServingTime now = host::ServingNow();
        if (AnswerConnections(slots, watched, 2, now, socket, image, handler))
            break;
        slots.BreakLate(now);
        slots.DropBroken();
        if (watched[1].revents & POLLIN)
            AcceptWaiting(socket.fd, slots, now);
        slots.CloseSurplus(wire::maxConnections, now);
        timeout = PollTimeout(slots, now);
    }
    slots.All().clear();
    CloseResident(socket);
}

} // namespace platform
