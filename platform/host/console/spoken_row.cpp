#include "platform/host/console/spoken_row.h"

#include <array>

namespace platform::host {

namespace {

// CP850's single and double lines, corners, crossings, shades and blocks; the
// letters and signs among them (B5h-B8h, BDh, BEh, C6h, C7h, CFh-D8h, DDh,
// DEh) are text.
constexpr std::array<std::uint8_t, 29> frameBytes = {
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB9, 0xBA, 0xBB, 0xBC, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
    0xC5, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD9, 0xDA, 0xDB, 0xDC, 0xDF, 0xFE};

constexpr std::uint8_t noBreakSpace = 0xFF;

bool PartsWords(std::uint8_t byte) {
    return byte <= 0x20 || byte == 0x7F || byte == noBreakSpace || IsFrameCharacter(byte);
}

} // namespace

bool IsFrameCharacter(std::uint8_t byte) {
    for (std::uint8_t frame : frameBytes)
        if (frame == byte)
            return true;
    return false;
}

std::string SpokenText(std::string_view characters) {
    std::string text;
    bool gap = false;
    for (char c : characters) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (PartsWords(byte)) {
            gap = !text.empty();
            continue;
        }
        if (gap)
            text += ' ';
        gap = false;
        text += c;
    }
    return text;
}

} // namespace platform::host
