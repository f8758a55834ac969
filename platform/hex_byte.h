// A byte as two upper-case hexadecimal digits ("0A", "6F", "FF"): the form of
// the vectors in the sockets' names and the stand-in's messages, of the
// attribute rows of the console log and of the bytes escaped in a transcript.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr char hexDigits[] = "0123456789ABCDEF";

// Appends the two digits of byte to out.
inline void AppendHexByte(std::string& out, std::uint8_t byte) {
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

// The two digits of byte.
inline std::string HexByte(std::uint8_t byte) {
    std::string text;
    AppendHexByte(text, byte);
    return text;
}

} // namespace platform
