// The wire protocol between a program that raises one of the interrupts
// 60h-6Fh and the resident program installed at that vector. This is the one
// description of it; both sides (interrupts.cpp; resident_install.cpp,
// serve_loop.cpp and the files they use) use only what is defined here.
//
// Transport: a Unix stream socket named "int6X" (X the vector's hex digit,
// upper case) in the runtime directory (runtime_dir.h). The socket file and
// the directory belong to the user; either side drops a peer of another user
// (SO_PEERCRED). A program keeps one connection per vector for its whole run
// and reconnects when it breaks. The resident program never sends anything
// that was not asked for: a connection that becomes readable while no reply
// is awaited is broken.
//
// Frames (both directions), all numbers little-endian:
//
//   offset 0  u8   frameMagic (54h)
//   offset 1  u8   frame type (FrameType)
//   offset 2  u16  payload length in bytes (at most maxPayload)
//   offset 4  ...  payload
//
//   peekRequest      payload: u16 offset into the handler's code
//   peekReply        payload: u16 the word at that offset (0 beyond the
//                    handler's first residentImageSize bytes, resident.h)
//   interruptRequest payload: u16 AX, BX, CX, DX, ES (registerBytes), then
//                    the bytes at ES:BX when the caller gave them: up to and
//                    including the first NUL, or maxInterruptText bytes when
//                    none was found there. No bytes at all: ES:BX is not set.
//   interruptReply   payload: u16 AX, BX, CX, DX, ES as the handler left them
//   unloadRequest    no payload: the resident program removes its socket,
//                    replies, and ends
//   unloadReply      no payload
//
// Each request gets exactly one reply, in order. A frame with a wrong magic,
// an unknown type, a length that does not fit its type or more than
// maxPayload bytes makes the receiver close the connection without a reply.
// A caller waits at most replyTimeout for a reply; then it closes the
// connection, leaves the registers as they were, and looks the vector up
// again on its next call. A connection that the resident program closes
// before a byte of the reply has come never had the request read: the caller
// sends it once more on a new connection (once).
#pragma once

#include "platform/hex_byte.h"
#include "platform/interrupts.h"
#include "platform/resident.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::wire {

inline constexpr std::uint8_t frameMagic = 0x54;
inline constexpr std::size_t headerBytes = 4;
inline constexpr std::size_t registerBytes = 10;
inline constexpr std::size_t maxPayload = registerBytes + maxInterruptText;
inline constexpr std::size_t maxFrame = headerBytes + maxPayload;
inline constexpr std::chrono::milliseconds replyTimeout{250};
// Connections a resident program keeps between calls. A new caller is taken
// at once even then, and the surplus is closed as soon as connections are
// quiet: nothing of theirs waits to be served (no whole request in the
// program's buffer or in the kernel, no reply unsent) and no byte has come
// from them for stallTime. A connection that has sent part of a frame and
// then stalled is closed first (the one stalled longest); then the one whose
// last whole frame (or, without one, whose making) is oldest. A caller whose
// kept connection was closed that way connects again on its next call, and
// sends a request once more on a new connection when the old one was closed
// before it was read.
inline constexpr std::size_t maxConnections = residentKeptConnections;
inline constexpr std::chrono::milliseconds stallTime = residentStallTime;
// Connections open at once at the most; further callers wait in the queue of
// the listening socket (listenQueue long) until one is closed.
inline constexpr std::size_t maxOpenConnections = 4 * maxConnections;
inline constexpr int listenQueue = 1024;
// A connection must send its first frame within this time of being made, and
// each frame whole within this time of its first byte; else it is closed.
// Between frames a connection may stay idle for as long as it likes (while
// no caller needs its place).
inline constexpr std::chrono::milliseconds frameTimeLimit = residentFrameTimeLimit;

enum class FrameType : std::uint8_t {
    peekRequest = 0x01,
    interruptRequest = 0x02,
    unloadRequest = 0x03,
    peekReply = 0x81,
    interruptReply = 0x82,
    unloadReply = 0x83,
};

// The socket's file name for vector n ("int60" ... "int6F").
inline std::string SocketName(std::uint8_t n) {
    return "int" + HexByte(n);
}

inline void PutWord(std::string& out, std::uint16_t word) {
    out.push_back(static_cast<char>(word & 0xFF));
    out.push_back(static_cast<char>(word >> 8));
}

inline std::uint16_t GetWord(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline void PutHeader(std::string& out, FrameType type, std::size_t payloadLength) {
    out.push_back(static_cast<char>(frameMagic));
    out.push_back(static_cast<char>(type));
    PutWord(out, static_cast<std::uint16_t>(payloadLength));
}

// A whole frame: the header and the payload.
inline std::string MakeFrame(FrameType type, const std::string& payload) {
    std::string frame;
    PutHeader(frame, type, payload.size());
    return frame + payload;
}

inline void PutRegisters(std::string& out, const Registers& registers) {
    PutWord(out, registers.ax);
    PutWord(out, registers.bx);
    PutWord(out, registers.cx);
    PutWord(out, registers.dx);
    PutWord(out, registers.es);
}

// Reads the five registers of a payload (registerBytes long) into the block;
// esbx is left alone.
inline void GetRegisters(const std::uint8_t* bytes, Registers& registers) {
    registers.ax = GetWord(bytes);
    registers.bx = GetWord(bytes + 2);
    registers.cx = GetWord(bytes + 4);
    registers.dx = GetWord(bytes + 6);
    registers.es = GetWord(bytes + 8);
}

// The payload length a frame type must have (or, for interruptRequest, the
// least); the largest for interruptRequest is maxPayload.
inline bool PayloadFits(FrameType type, std::size_t length) {
    switch (type) {
    case FrameType::peekRequest:
    case FrameType::peekReply:
        return length == 2;
    case FrameType::interruptRequest:
        return length >= registerBytes && length <= maxPayload;
    case FrameType::interruptReply:
        return length == registerBytes;
    case FrameType::unloadRequest:
    case FrameType::unloadReply:
        return length == 0;
    }
    return false;
}

} // namespace platform::wire
