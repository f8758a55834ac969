// The connections a serving resident program holds, and its rules for them
// (interrupt_wire.h): when a frame is late, when a connection is quiet, and
// which one gives its place up when there are more than it keeps.
#pragma once

#include "platform/host/resident/serving_clock.h"
#include "platform/host/support/owned_fd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {

struct Connection {
    OwnedFd fd;
    std::string in;  // received, not yet answered: part of a frame at most
    std::string out; // replies not yet sent
    bool broken = false;
    std::uint64_t lastFrame = 0; // the serial of its last whole frame, or of its making
    ServingTime lastByte;        // made, or its last byte received
    ServingTime frameDeadline;   // for the frame awaited or begun
    bool awaitingFrame = true;   // no frame yet, or one begun
};

class ConnectionSlots {
  public:
    std::vector<Connection>& All() { return connections_; }
    // Takes a connection just accepted.
    void Add(OwnedFd fd, ServingTime now);
    // Notes what a connection received and answered: a whole frame answered
    // renews its place in the order; with nothing left over it is free of a
    // deadline, a frame begun must be whole in time.
    void NoteReceived(Connection& connection, bool gotBytes, bool answered, ServingTime now);
    // Marks broken the connections late with a frame.
    void BreakLate(ServingTime now);
    // Closes and forgets the broken connections.
    void DropBroken();
    // Closes quiet connections, stalled ones first, while more than maxKept
    // are open.
    void CloseSurplus(std::size_t maxKept, ServingTime now);
    // The next time one of the rules above may act (a frame deadline, a
    // connection turning quiet while there are more than maxKept), if any.
    std::optional<ServingTime> NextEvent(std::size_t maxKept, ServingTime now) const;

  private:
    std::vector<Connection> connections_;
    std::uint64_t serial_ = 0;
};

} // namespace platform::host
