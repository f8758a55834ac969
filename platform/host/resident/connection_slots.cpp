#include "platform/host/resident/connection_slots.h"

#include "platform/host/resident/interrupt_wire.h"

#include <algorithm>
#include <sys/ioctl.h>

namespace platform::host {

namespace {

// Bytes the kernel holds for the connection that it has not read.
bool BytesWaiting(int fd) {
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

// True when nothing of the connection waits to be served (its buffer holds
// part of a frame at most, the kernel holds nothing for it, no reply is
// unsent) and no byte has come from it for stallTime.
bool Quiet(const Connection& connection, ServingTime now) {
    return !connection.broken && connection.out.empty() &&
           now - connection.lastByte >= wire::stallTime && !BytesWaiting(connection.fd.Get());
}

// Of two quiet connections, the one that gives its place up first: one that
// stalled in the middle of a frame (the longest stalled), else the one whose
// last whole frame is oldest.
bool GoesBefore(const Connection& a, const Connection& b) {
    bool aStalled = !a.in.empty(), bStalled = !b.in.empty();
    if (aStalled != bStalled)
        return aStalled;
    if (aStalled && a.lastByte != b.lastByte)
        return a.lastByte < b.lastByte;
    return a.lastFrame < b.lastFrame;
}

} // namespace

void ConnectionSlots::Add(OwnedFd fd, ServingTime now) {
    Connection connection;
    connection.fd = std::move(fd);
    connection.lastFrame = ++serial_;
    connection.lastByte = now;
    connection.frameDeadline = now + wire::frameTimeLimit;
    connections_.push_back(std::move(connection));
}

void ConnectionSlots::NoteReceived(Connection& connection, bool gotBytes, bool answered,
                                   ServingTime now) {
    if (gotBytes)
        connection.lastByte = now;
    if (answered)
        connection.lastFrame = ++serial_;
    if (connection.in.empty() && (answered || !connection.awaitingFrame)) {
        connection.awaitingFrame = false;
        return;
    }
    if (answered || !connection.awaitingFrame) {
        connection.awaitingFrame = true;
        connection.frameDeadline = now + wire::frameTimeLimit;
    }
}

void ConnectionSlots::BreakLate(ServingTime now) {
    for (Connection& connection : connections_)
        if (connection.awaitingFrame && connection.frameDeadline <= now)
            connection.broken = true;
}

void ConnectionSlots::DropBroken() {
    std::erase_if(connections_, [](const Connection& connection) { return connection.broken; });
}

void ConnectionSlots::CloseSurplus(std::size_t maxKept, ServingTime now) {
    std::size_t open = connections_.size();
    if (open <= maxKept)
        return;
    std::vector<Connection*> quiet;
    for (Connection& connection : connections_)
        if (Quiet(connection, now))
            quiet.push_back(&connection);
    std::size_t closing = std::min(open - maxKept, quiet.size());
    std::partial_sort(quiet.begin(), quiet.begin() + static_cast<std::ptrdiff_t>(closing),
                      quiet.end(),
                      [](const Connection* a, const Connection* b) { return GoesBefore(*a, *b); });
    for (std::size_t i = 0; i < closing; ++i)
        quiet[i]->broken = true;
    DropBroken();
}

std::optional<ServingTime> ConnectionSlots::NextEvent(std::size_t maxKept, ServingTime now) const {
    std::optional<ServingTime> next;
    auto consider = [&](ServingTime at) {
        if (at > now && (!next || at < *next))
            next = at;
    };
    for (const Connection& connection : connections_) {
        if (connection.awaitingFrame)
            consider(connection.frameDeadline);
        if (connections_.size() > maxKept)
            consider(connection.lastByte + wire::stallTime);
    }
    return next;
}

} // namespace platform::host
