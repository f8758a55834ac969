// Unix-socket helpers shared by the two sides of the interrupt wire
// (interrupt_wire.h): connecting to a vector's socket, and sending and
// receiving whole frames before a deadline, never raising SIGPIPE.
#pragma once

#include "platform/host/resident/interrupt_wire.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::host {

using Deadline = std::chrono::steady_clock::time_point;

// A non-blocking, close-on-exec connection to the socket file, or -1 when no
// live program of the user listens there (absent, stale, another user's).
int ConnectToSocket(const std::filesystem::path& path);

// True when the peer of a connected socket runs as the user.
bool PeerIsOwnUser(int fd);

// Sends all bytes before the deadline; false on any failure.
bool SendAll(int fd, const std::string& bytes, Deadline deadline);

// Receives one whole frame before the deadline: its type and payload. False
// on end of connection, a bad frame, an error or the deadline.
bool ReceiveFrame(int fd, Deadline deadline, wire::FrameType& type, std::string& payload);

// One request and its reply on a connection; false when it failed.
bool Transact(int fd, const std::string& request, wire::FrameType replyType,
              std::string& replyPayload, Deadline deadline);

} // namespace platform::host
