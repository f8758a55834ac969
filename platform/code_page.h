// Code page 850, the PC's character set of the screen, and its translation to
// Unicode: the one table the terminal and the speech engine use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character a screen cell shows for a CP850 byte: the PC's glyphs for
// 01h-1Fh and 7Fh (smileys, card suits, arrows, the house), a blank for 00h.
char32_t Cp850Glyph(std::uint8_t byte);
// The same as UTF-8.
std::string Cp850GlyphUtf8(std::uint8_t byte);
// CP850 text to UTF-8 for a speech engine: 00h-1Fh and 7Fh stay the control
// bytes they are; 80h-FFh become their characters.
std::string Cp850ToUtf8(std::string_view text);
// The CP850 byte of a printable character (20h-7Eh and 80h-FFh), if the code
// page has it.
std::optional<std::uint8_t> UnicodeToCp850(char32_t character);
// UTF-8 text to CP850: the bytes when the text is valid UTF-8 and every
// character in it above 7Fh is one of CP850's 80h-FFh (ASCII stays as it is;
// the PC glyphs of the control bytes are no CP850 text); nothing otherwise.
std::optional<std::string> Utf8ToCp850(std::string_view text);
// One UTF-8 character at the start of some bytes, the one decoder of the
// platform (terminal keys, arguments, host names). Overlong forms (C0 81,
// E0 81 81 for "A"), surrogates and values past 10FFFFh are invalid.
struct Utf8Character {
    enum class Status {
        character,  // value, made of length bytes
        invalid,    // length bytes (at least 1) make no character
        incomplete, // the bytes so far are a valid beginning: more must come
    };
    Status status = Status::invalid;
    std::size_t length = 0;
    char32_t value = 0;
};
// bytes is not empty.
Utf8Character DecodeUtf8Character(std::string_view bytes);
// Appends the UTF-8 encoding of a character.
void AppendUtf8(std::string& out, char32_t character);

} // namespace platform
