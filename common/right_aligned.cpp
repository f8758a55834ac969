// Numbers as the screens show them: right-aligned in a field of blanks.
#include "common/screen_helpers.h"

std::string RightAligned(std::uint32_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), ' ');
    return digits;
}
