// The vectors 60h-6Fh on the host. Each vector holds, in this order of
// precedence: a test handler installed in this process, the resident program
// listening on the vector's socket, or the default handler (an IRET, as the
// BIOS leaves unused vectors).
//
// Handler addresses are made up, one per kind and vector, so that PeekWord
// knows what an address points at:
//   default handler   F000:FF53 (bytes CF 00 00 00 ...)
//   resident program  (1000h + 100h * i):0000, i the vector's low digit;
//                     its bytes are read over the socket
//   test handler      (9000h + 10h * n):0000, n the vector (any of 00h-FFh),
//                     bytes EB 02, then the word given at install
#include "platform/interrupts.h"

#include "platform/host/process/run_reset.h"
#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/runtime_dir.h"
#include "platform/host/resident/socket_io.h"
#include "platform/host/support/owned_fd.h"

#include <array>
#include <mutex>
#include <poll.h>
#include <string>

namespace platform {

namespace {

constexpr FarPointer defaultHandler{0xF000, 0xFF53};
constexpr std::uint16_t residentSegmentBase = 0x1000;
constexpr std::uint16_t testSegmentBase = 0x9000;
constexpr std::uint16_t residentSegmentStep = 0x100;
constexpr std::uint16_t testSegmentStep = 0x10;

struct VectorState {
    bool hasTestHandler = false;
    std::uint16_t testWord = 0;
    TestHandler testHandler;
    host::OwnedFd connection; // to the resident program, kept for the run
};

std::mutex vectorsMutex;
std::array<VectorState, 256> vectors;

bool UserVector(std::uint8_t n) {
    return n >= firstUserVector && n <= lastUserVector;
}

VectorState& StateOf(std::uint8_t n) {
    return vectors[n];
}

// An idle connection is broken when it has anything to read (the resident
// program sends nothing unasked; end of connection reads as readable).
bool IdleConnectionAlive(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 0;
}

// The connection to the resident program at n, made again when the kept one
// has broken; -1 when none listens there. Called with the mutex held.
int ResidentConnection(std::uint8_t n) {
    VectorState& state = StateOf(n);
    if (state.connection.Valid() && IdleConnectionAlive(state.connection.Get()))
        return state.connection.Get();
    state.connection.Reset();
    if (auto directory = host::RuntimeDirectory(false))
        state.connection = host::ConnectToSocket(host::VectorSocketPath(*directory, n));
    return state.connection.Get();
}

// One request to the resident program at n. On failure the connection is
// dropped, so that the next call looks the vector up again. A connection
// that the resident program closed before reading the request (to make room
// for another caller, interrupt_wire.h) is made again and the request sent
// once more; a request whose reply is late is never sent twice. Called with
// the mutex held.
bool ResidentTransact(std::uint8_t n, const std::string& request, wire::FrameType replyType,
                      std::string& reply) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ResidentConnection(n);
        if (fd < 0)
            return false;
        host::Exchange result = host::Transact(
            fd, request, replyType, reply, std::chrono::steady_clock::now() + wire::replyTimeout);
        if (result == host::Exchange::done)
            return true;
        StateOf(n).connection.Reset();
        if (result != host::Exchange::closed)
            return false;
    }
    return false;
}

// The index (from 0) whose made-up segment this is among count ones, or -1.
int IndexOfSegment(std::uint16_t segment, std::uint16_t base, std::uint16_t step, int count) {
    if (segment < base || (segment - base) % step != 0)
        return -1;
    int index = (segment - base) / step;
    return index < count ? index : -1;
}

std::uint8_t ByteOfTestHandler(std::uint16_t word, std::size_t offset) {
    switch (offset) {
    case 0:
        return 0xEB; // JMP SHORT over the word
    case 1:
        return 0x02;
    case 2:
        return LowByte(word);
    case 3:
        return HighByte(word);
    default:
        return 0x00;
    }
}

} // namespace

FarPointer GetInterruptVector(std::uint8_t n) {
    std::lock_guard lock(vectorsMutex);
    if (StateOf(n).hasTestHandler)
        return {static_cast<std::uint16_t>(testSegmentBase + n * testSegmentStep), 0};
    if (UserVector(n) && ResidentConnection(n) >= 0) {
        auto index = n - firstUserVector;
        return {static_cast<std::uint16_t>(residentSegmentBase + index * residentSegmentStep), 0};
    }
    return defaultHandler;
}

std::uint16_t PeekWord(FarPointer address) {
    if (address.segment == defaultHandler.segment && address.offset == defaultHandler.offset)
        return 0x00CF;
    std::lock_guard lock(vectorsMutex);
    if (int index = IndexOfSegment(address.segment, testSegmentBase, testSegmentStep, 256);
        index >= 0) {
        const VectorState& state = vectors[static_cast<std::size_t>(index)];
        if (!state.hasTestHandler)
            return 0;
        return MakeWord(ByteOfTestHandler(state.testWord, address.offset + 1u),
                        ByteOfTestHandler(state.testWord, address.offset));
    }
    if (int index = IndexOfSegment(address.segment, residentSegmentBase, residentSegmentStep,
                                   lastUserVector - firstUserVector + 1);
        index >= 0) {
        auto n = static_cast<std::uint8_t>(firstUserVector + index);
        std::string request;
        wire::PutHeader(request, wire::FrameType::peekRequest, 2);
        wire::PutWord(request, address.offset);
        std::string reply;
        if (!ResidentTransact(n, request, wire::FrameType::peekReply, reply))
            return 0;
        return wire::GetWord(reinterpret_cast<const std::uint8_t*>(reply.data()));
    }
    return 0;
}

void RaiseInterrupt(std::uint8_t n, Registers& registers) {
    std::unique_lock lock(vectorsMutex);
    VectorState& state = StateOf(n);
    if (state.hasTestHandler) {
        TestHandler handler = state.testHandler;
        lock.unlock();
        if (handler)
            handler(registers);
        return;
    }
    if (!UserVector(n))
        return;
    std::string text;
    if (registers.esbx) {
        std::size_t length = 0;
        while (length < maxInterruptText && registers.esbx[length] != 0)
            ++length;
        if (length < maxInterruptText)
            ++length; // the NUL goes with the text
        text.assign(reinterpret_cast<const char*>(registers.esbx), length);
    }
    std::string request;
    wire::PutHeader(request, wire::FrameType::interruptRequest, wire::registerBytes + text.size());
    wire::PutRegisters(request, registers);
    request += text;
    std::string reply;
    if (!ResidentTransact(n, request, wire::FrameType::interruptReply, reply))
        return;
    wire::GetRegisters(reinterpret_cast<const std::uint8_t*>(reply.data()), registers);
}

void InstallTestHandler(std::uint8_t n, std::uint16_t wordAtOffset2, TestHandler handler) {
    std::lock_guard lock(vectorsMutex);
    VectorState& state = StateOf(n);
    state.hasTestHandler = true;
    state.testWord = wordAtOffset2;
    state.testHandler = std::move(handler);
}

void RemoveTestHandler(std::uint8_t n) {
    std::lock_guard lock(vectorsMutex);
    VectorState& state = StateOf(n);
    state.hasTestHandler = false;
    state.testWord = 0;
    state.testHandler = nullptr;
}

namespace host {

void ResetVectors() {
    std::lock_guard lock(vectorsMutex);
    for (VectorState& state : vectors)
        if (state.hasTestHandler || state.connection.Valid())
            state = VectorState{};
}

} // namespace host

} // namespace platform
