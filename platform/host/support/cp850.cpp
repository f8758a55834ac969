/*
 * Converts between code page 850 bytes and Unicode, and writes and reads UTF-8. A byte has two
 * readings: as a screen glyph, where 00h-1Fh and 7Fh have pictures, or as text, where they stay
 * control characters. The way back from Unicode searches a sorted copy of the upper table, made at
 * compile time. Whole texts go through one character at a time: table and encoder on the way out,
 * decoder and search on the way in.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// 00h-1Fh as the PC shows them on screen (00h is a blank).
constexpr std::array<char16_t, 32> controlGlyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

constexpr char16_t houseGlyph = u'\u2302'; // 7Fh

// 80h-FFh.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88h
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98h
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0h
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8h
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0h
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8h
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8h
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0h
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8h
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0h
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8h
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0h
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8h
};

// 80h-FFh again, ordered by character: the way back from Unicode.
struct ReverseEntry {
    char16_t character;
    std::uint8_t byte;
};
// Insertion sort, run by the compiler. Each entry slides down past the larger ones: C7h and FCh
// are in place when E9h comes, so FCh moves from slot 1 to 2 and E9h takes slot 1.
constexpr std::array<ReverseEntry, 128> BuildReverse() {
    std::array<ReverseEntry, 128> reverse{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        // The byte is stored with its character because sorting loses the position it came from.
        ReverseEntry entry{upperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
        std::size_t at = i;
        for (; at > 0 && reverse[at - 1].character > entry.character; --at)
            reverse[at] = reverse[at - 1];
        reverse[at] = entry;
    }
    return reverse;
}
constexpr std::array<ReverseEntry, 128> reverseHalf = BuildReverse();

// Finds the first entry not below the character, which need not be a match: U+0100 lands on U+0131
// and is refused by the comparison. The comparisons are made in 32 bits, so a character past FFFFh
// cannot wrap onto a table entry.
std::optional<std::uint8_t> UpperHalfByte(char32_t character) {
    auto at = std::lower_bound(
        reverseHalf.begin(), reverseHalf.end(), character,
        [](const ReverseEntry& entry, char32_t c) { return char32_t{entry.character} < c; });
    if (at == reverseHalf.end() || char32_t{at->character} != character)
        return std::nullopt;
    return at->byte;
}

// The character of a byte as text (not as a screen glyph).
char32_t TextCharacter(std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{upperHalf[byte - 0x80]};
}

} // namespace

char32_t Cp850Glyph(std::uint8_t byte) {
    if (byte < 0x20)
        return controlGlyphs[byte];
    if (byte == 0x7F)
        return houseGlyph;
    return TextCharacter(byte);
}

// Example: U+00E9 takes the second branch and gives C3h (C0h with E9h >> 6 = 3) and A9h (80h with
// the low six bits, 29h).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp850GlyphUtf8(std::uint8_t byte) {
    std::string out;
    AppendUtf8(out, Cp850Glyph(byte));
    return out;
}

std::string Cp850ToUtf8(std::string_view text) {
    std::string out;
    // Two bytes a character is an estimate: box-drawing characters take three, and the string then
    // grows by itself.
    out.reserve(text.size() * 2);
    // The cast matters where char is signed: C9h would otherwise be negative and miss the table.
    for (char c : text)
        AppendUtf8(out, TextCharacter(static_cast<std::uint8_t>(c)));
    return out;
}

// Control characters and 7Fh fall through to the search and are refused, as the upper half has
// none of them. U+00B6 gives F4h, not 14h, though both bytes show that glyph.
std::optional<std::uint8_t> UnicodeToCp850(char32_t character) {
    if (character >= 0x20 && character < 0x7F)
        return static_cast<std::uint8_t>(character);
    return UpperHalfByte(character);
}

Utf8Character DecodeUtf8Character(std::string_view bytes) {
    using Status = Utf8Character::Status;
    auto byte = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // The caller must pass at least one byte; the first is read without a test.
    std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {Status::character, 1, lead};
    // 80h-BFh only continue a character, C0h and C1h could only begin overlong forms, and F5h
    // upwards would pass 10FFFFh; none of them can lead.
    std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0)
        return {Status::invalid, 1, 0};
    // The second byte's range refuses overlong forms, surrogates and values
    // past 10FFFFh at once, so an incomplete beginning is always valid.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    // Keeps the lead's payload bits: the mask is 1Fh, 0Fh or 07h for a length of 2, 3 or 4.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // The bytes so far were good, so more input may still complete the character; i tells how
        // many there are.
        if (i == bytes.size())
            return {Status::incomplete, i, 0};
        std::uint8_t b = byte(i);
        // The byte that does not fit is left out of the length and can be read anew: E2h 41h gives
        // invalid with length 1, and 41h is then a character of its own.
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return {Status::invalid, i, 0};
        value = value << 6 | (b & 0x3F);
    }
    return {Status::character, length, value};
}

// All or nothing: one malformed, cut-off or unmappable character gives nullopt, and what was
// converted before it is dropped.
std::optional<std::string> Utf8ToCp850(std::string_view text) {
    std::string out;
    // Enough for the whole result, since every character takes at least one byte in UTF-8 and
    // gives exactly one here.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Utf8Character decoded = DecodeUtf8Character(text.substr(at));
        if (decoded.status != Utf8Character::Status::character)
            return std::nullopt;
        at += decoded.length;
        char32_t character = decoded.value;
        // Control characters pass unchanged here, unlike in UnicodeToCp850, so line ends and tabs
        // survive the way through Cp850ToUtf8 and back.
        if (character < 0x80) {
            out += static_cast<char>(character);
            continue;
        }
        std::optional<std::uint8_t> byte = UpperHalfByte(character);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace platform
