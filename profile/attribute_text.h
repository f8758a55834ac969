// Decoding of the PC text attribute byte (bits 0-2 foreground, 3 intensity,
// 4-6 background, 7 blink) into words, with an optional mask whose set bits
// mark parts that are not significant ("Unknown").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The parts of an attribute, as AttributeText numbers them.
inline constexpr int attributeForeground = 1;
inline constexpr int attributeBackground = 2;
inline constexpr int attributeIntensity = 3;
inline constexpr int attributeBlink = 4;

// Bits lo to hi of value as a number, bit lo the least significant.
std::uint8_t BitField(std::uint8_t value, int lo, int hi);
// Bit n of value: 0 or 1.
std::uint8_t Bit(std::uint8_t value, int n);

// The parts: 1 foreground (mask bit 0), 2 background (mask bit 2), 3 intensity
// (mask bit 2), 4 blink (mask bit 3); mask bit 1 is never consulted. A part
// outside 1-4 gives "Unknown".
std::string_view AttributeText(std::uint8_t attribute, std::uint8_t mask, int part);
