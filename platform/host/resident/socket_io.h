// Unix-socket helpers shared by the two sides of the interrupt wire
// (interrupt_wire.h): connecting to a vector's socket, and sending and
// receiving whole frames before a deadline, never raising SIGPIPE.
#pragma once

#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/support/owned_fd.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::host {

using Deadline = std::chrono::steady_clock::time_point;

// A non-blocking, close-on-exec connection to the socket file, or none when
// no live program of the user listens there (absent, stale, another user's).
OwnedFd ConnectToSocket(const std::filesystem::path& path);

// True when the peer of a connected socket runs as the user.
bool PeerIsOwnUser(int fd);

// How an exchange on a connection ended. closed: the peer closed the
// connection before a byte of the reply came (a resident program that made
// room for another caller never read the request); failed: anything else
// (the deadline, a bad frame, an error).
enum class Exchange { done, closed, failed };

// Sends all bytes before the deadline.
Exchange SendAll(int fd, const std::string& bytes, Deadline deadline);

// Receives one whole frame before the deadline: its type and payload.
Exchange ReceiveFrame(int fd, Deadline deadline, wire::FrameType& type, std::string& payload);

// One request and its reply on a connection; done only with a reply of the
// type asked for.
Exchange Transact(int fd, const std::string& request, wire::FrameType replyType,
                  std::string& replyPayload, Deadline deadline);

} // namespace platform::host
