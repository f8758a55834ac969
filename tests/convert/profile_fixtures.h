// Profiles of layout 1.50 for the converter's tests, and the layout 2.00
// bytes that each must become, spelled out field by field.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace convert_test {

constexpr std::size_t oldSize = 1133;
constexpr std::size_t newSize = 1400;

// A 1.50 profile whose bytes all differ from their neighbours, seeded so that
// two fixtures differ everywhere; then the given bytes poked at their offsets.
inline std::string OldProfile(unsigned seed = 11,
                              const std::vector<std::pair<std::size_t, std::uint8_t>>& pokes = {}) {
    std::string bytes(oldSize, '\0');
    for (std::size_t i = 0; i < oldSize; ++i)
        bytes[i] = static_cast<char>((i * 37 + seed) & 0xFF);
    for (auto [offset, value] : pokes)
        bytes[offset] = static_cast<char>(value);
    return bytes;
}

inline std::uint8_t At(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes.at(offset));
}

// The 2.00 profile that a 1.50 profile becomes, built part after part in file
// order from the description of the two layouts.
inline std::string NewProfile(const std::string& old) {
    auto region = [&](std::size_t offset) {
        const std::uint8_t value = At(old, offset);
        return static_cast<char>(value == 5 ? 9 : value);
    };
    auto repeat = [](std::string& out, std::uint8_t value, int count) {
        out.append(static_cast<std::size_t>(count), static_cast<char>(value));
    };

    // Header, macros, first toggle group, soft-cursor match, reading level.
    std::string out = old.substr(0, 979);
    out[0] = '\x76';
    out[1] = '\x05';
    out[36] = '\x49'; // macro "w", second keystroke: PgUp ...
    out[37] = '9';    // ... with the character "9"
    // Soft cursor to portion-of-line field 8, region values 5 -> 9.
    for (std::size_t i = 1011; i <= 1128; ++i)
        out += (i >= 1044 && i <= 1048) || (i >= 1119 && i <= 1123) ? region(i) : old[i];
    // Portion-of-line fields 9-24, five portions each.
    for (std::uint8_t value : {0, 0, 0, 0, 0, 0, 0, 0x70, 0x0F, 0xFF, 0x70, 0x0F, 0xFF, 0, 0, 0xC4})
        repeat(out, value, 5);
    out += old[1129];
    out += old[1130];
    out += region(1131);
    out += old[1132];
    // Windows: for each co-ordinate, windows 1-4 from the old file, 5-8 full screen.
    const std::uint8_t fullScreen[4] = {0, 0, 24, 79};
    for (int c = 0; c < 4; ++c) {
        for (int w = 0; w < 4; ++w)
            out += old[995 + 4 * w + c];
        repeat(out, fullScreen[c], 4);
    }
    // Surveillance areas: toggle, then fields 1-7, area 1 then area 2.
    const std::size_t area1[8] = {979, 980, 984, 985, 981, 982, 983, 986};
    const std::size_t area2[8] = {987, 994, 992, 993, 988, 989, 990, 991};
    for (int f = 0; f < 8; ++f) {
        out += old[area1[f]];
        out += old[area2[f]];
    }
    // Selection tables: toggles, then fields 1-13 of tables 1-5.
    repeat(out, 0, 5);
    repeat(out, 0x70, 15);
    repeat(out, '[', 5);
    repeat(out, 'X', 5);
    repeat(out, ']', 5);
    repeat(out, 2, 15);
    repeat(out, 0, 10);
    out += std::string("\x01\x01\x01\x01\x00", 5);
    repeat(out, 1, 5);
    // Cursor tracking, document reading, control area.
    out += std::string("\x00\x02\x00\x00\x06\x00\x00\x50", 8);
    // Monitor markers and the rest.
    repeat(out, 0, 93);
    return out;
}

} // namespace convert_test
