// Frames on the text screen, upper-casing of texts and right-aligned numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Draws a single (style 0 or 1) or double (style 2 and more) line frame with
// its corners at (left, top) and (right, bottom) of the current window, in
// the given attribute; the inside is not touched, the current attribute is
// put back, and the cursor stands after the bottom-right corner.
void DrawFrame(int top, int left, int bottom, int right, std::uint8_t style,
               std::uint8_t attribute);
// a-z become A-Z and 84h becomes 8Eh; everything else stays as it is.
std::string UpCaseText(const std::string& text);
// The same for one character.
constexpr char UpCaseChar(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 0x20);
    return c == '\x84' ? '\x8E' : c;
}
// The number in decimal, right-aligned in width columns (a number of more
// digits is given whole).
std::string RightAligned(std::uint32_t value, std::size_t width);
