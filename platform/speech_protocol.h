// The speech driver's call protocol: the one definition of what a program
// passes through the driver's software interrupt and what the driver answers.
// The spoken console library and the console's screen reader call it; the
// speech driver stand-in answers it.
#pragma once

#include "platform/interrupts.h"

#include <cstddef>
#include <cstdint>

namespace speechDriver {

// The word at offset 2 of the driver's handler: the bytes 74h 64h.
inline constexpr std::uint16_t signature = 0x6474;

// The presence call: AH = 16h, AL = 17h; the driver answers a non-zero AL.
inline constexpr std::uint8_t presenceFunction = 0x16;
inline constexpr std::uint8_t presenceAsk = 0x17;

// The speaking functions below take AL = 00h.
inline constexpr std::uint8_t speakSubfunction = 0x00;

// One character in DL.
inline constexpr std::uint8_t speakCharacter = 0x00;

// A text at ES:BX ended by a NUL; DH carries the text flags, DL is 00h.
inline constexpr std::uint8_t speakText = 0x1A;
inline constexpr std::uint8_t textFlags = 0x03;

// The speech control function; subfunction 00h cuts off the speech in
// progress and drops what is queued.
inline constexpr std::uint8_t speechControl = 0x03;
inline constexpr std::uint8_t cutOff = 0x00;

// A text is at most 255 characters; its NUL must come within 256 bytes.
inline constexpr std::size_t maxTextLength = 255;
inline constexpr std::size_t maxTextBytes = maxTextLength + 1;
// What one call carries from ES:BX at the most: one byte beyond a text's
// bound, so that the driver can tell a text whose NUL is missing.
inline constexpr std::size_t maxCallBytes = maxTextBytes + 1;
static_assert(maxCallBytes <= platform::maxInterruptText,
              "a driver call must fit in what the platform's interrupts carry");

} // namespace speechDriver
