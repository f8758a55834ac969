// The resident side of the interrupts 60h-6Fh, for programs that stand in for
// a DOS resident program (the speech driver). Such a program is not one of
// the suite's programs: it runs on the host, listens on the vector's socket
// in the runtime directory, answers the calls of the programs, and ends when
// it is unloaded. The protocol is in platform/host/resident/interrupt_wire.h.
#pragma once

#include "platform/interrupts.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

// What ServeResident keeps to (the rules are with the wire protocol, in
// host/resident/interrupt_wire.h): the connections it keeps between calls,
// the time without a byte after which a connection is quiet, and the time
// in which a frame must come whole.
inline constexpr std::size_t residentKeptConnections = 64;
inline constexpr std::chrono::milliseconds residentStallTime{50};
inline constexpr std::chrono::milliseconds residentFrameTimeLimit{2000};

// The first bytes of the handler's code, as PeekWord reads them (the rest
// reads as zeros).
inline constexpr std::size_t residentImageSize = 16;
using ResidentImage = std::array<std::uint8_t, residentImageSize>;

// One call of the interrupt. registers.esbx is not set; text holds the bytes
// the caller had at ES:BX: up to and including its NUL, or maxInterruptText
// bytes when no NUL was found there. Empty when the caller gave no ES:BX.
// The handler leaves in registers what the caller gets back.
struct ResidentCall {
    Registers registers;
    std::span<const std::uint8_t> text;
};
using ResidentHandler = std::function<void(ResidentCall&)>;

enum class ResidentStatus {
    listening,          // installed at the vector
    vectorTaken,        // a live program listens there already
    noRuntimeDirectory, // the runtime directory cannot be made or used
    failed,             // the socket could not be made (detail says why)
};

// The listening socket of an installed program. It owns its descriptor:
// moved, never copied; it closes the descriptor when it goes, and
// CloseResident also removes its file.
struct ResidentSocket {
    int fd = -1;
    std::uint8_t vector = 0;
    std::string path;
    std::uint64_t device = 0, inode = 0; // of the socket file, to remove only our own

    ResidentSocket() = default;
    ~ResidentSocket();
    ResidentSocket(ResidentSocket&& other) noexcept;
    ResidentSocket& operator=(ResidentSocket&& other) noexcept;
    ResidentSocket(const ResidentSocket&) = delete;
    ResidentSocket& operator=(const ResidentSocket&) = delete;
};

// Installs the program at vector n (60h-6Fh): makes the runtime directory if
// needed and listens on the vector's socket. A socket left by a program that
// is gone is taken over; a live one is refused. The socket is listening when
// this returns listening, so callers can reach it at once (their calls wait
// until ServeResident runs). detail tells the path or the failure.
ResidentStatus ListenAtVector(std::uint8_t n, ResidentSocket& socket, std::string& detail);

// Answers the calls on the socket until the program is unloaded (an unload
// request, or StopResident). Peeks are answered from image; every interrupt
// goes to handler, one at a time, in the order each connection sent them.
// A faulty connection (bad frame, a peer that does not read) is dropped and
// the others go on. A new caller is taken at once; beyond
// residentKeptConnections, quiet connections are closed by the rules of
// host/resident/interrupt_wire.h. Removes the socket file before it returns.
void ServeResident(ResidentSocket& socket, const ResidentImage& image,
                   const ResidentHandler& handler);

// Makes ServeResident return. Safe in a signal handler.
void StopResident();

// The clock that ServeResident reads its time limits on (the frame limit,
// the time after which a connection is quiet): the host's steady clock, or
// the one given here (an empty one gives the host's back). With a clock of
// its own, ServeResident looks at it at least every servingClockTick, so that
// a clock that jumps ahead is seen at once. Set it before serving.
using ServingClock = std::function<std::chrono::steady_clock::time_point()>;
inline constexpr std::chrono::milliseconds servingClockTick{10};
void SetServingClock(ServingClock clock);

// Closes the socket and removes its file when it is still ours.
void CloseResident(ResidentSocket& socket);

// Empty when the runtime directory can be used (the user's own directory,
// no link, open to no one else) or is not there; otherwise why not and what
// to do.
std::string RuntimeDirectoryProblem();

// Who holds vector n: no live program, one that answers, or one that listens
// but does not answer (stopped, or hung). pid is the holder's process when
// known, else 0.
enum class HolderState { none, answering, silent };
struct VectorHolder {
    HolderState state = HolderState::none;
    int pid = 0;
};
VectorHolder ProbeVector(std::uint8_t n);

enum class UnloadStatus { unloaded, absent, failed };
// Asks the program installed at vector n to end; unloaded when it has removed
// its socket, absent when no live program listens there.
UnloadStatus UnloadResident(std::uint8_t n);

} // namespace platform
