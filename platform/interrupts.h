// The software interrupts 60h-6Fh, through which resident programs (the
// speech driver) are found and called.
//
// A vector holds a handler address. On the host, a resident program installs
// itself at vector n by listening on the socket "int6X" of the runtime
// directory (see resident.h and host/resident/interrupt_wire.h); a vector without a
// live socket holds a default handler whose word at offset 2 is no signature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

inline constexpr std::uint8_t firstUserVector = 0x60;
inline constexpr std::uint8_t lastUserVector = 0x6F;

struct FarPointer {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// The 8086 register block of a software interrupt. esbx is what ES:BX
// addresses in the caller's memory: when it is set, the handler can read the
// NUL-terminated text there (at most maxInterruptText bytes, NUL included).
struct Registers {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, es = 0;
    const std::uint8_t* esbx = nullptr;
};

// The most a call carries from ES:BX: a text of 255 characters, its NUL, and
// one byte beyond, by which a resident program tells a text whose NUL is
// missing.
inline constexpr std::size_t maxInterruptText = 257;

inline std::uint8_t HighByte(std::uint16_t word) {
    return static_cast<std::uint8_t>(word >> 8);
}
inline std::uint8_t LowByte(std::uint16_t word) {
    return static_cast<std::uint8_t>(word & 0xFF);
}
inline std::uint16_t MakeWord(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>((high << 8) | low);
}

// The handler address of vector n (DOS INT 21h, AH = 35h).
FarPointer GetInterruptVector(std::uint8_t n);
// The 16-bit little-endian word at a handler address (plus any offset).
std::uint16_t PeekWord(FarPointer address);
// Raises interrupt n with the block; the registers come back changed by the
// handler. A vector with the default handler leaves them as they were.
void RaiseInterrupt(std::uint8_t n, Registers& registers);

// For tests: an in-process handler at vector n whose code starts with the
// given bytes at offset 2 (its "signature word"). It takes precedence over a
// resident program. Removed with RemoveTestHandler.
using TestHandler = std::function<void(Registers&)>;
void InstallTestHandler(std::uint8_t n, std::uint16_t wordAtOffset2, TestHandler handler);
void RemoveTestHandler(std::uint8_t n);

} // namespace platform
