// Field values in words, with one answer for values no table holds.
#include "profile/profile_labels.h"

namespace {

// "Unknown value " and each of the 256 values in decimal, made once.
using UnknownTexts = std::array<std::string, 256>;

const UnknownTexts& UnknownValueTexts() {
    static const UnknownTexts texts = [] {
        UnknownTexts made;
        for (std::size_t value = 0; value < made.size(); ++value)
            made[value] = "Unknown value " + std::to_string(value);
        return made;
    }();
    return texts;
}

} // namespace

std::string_view UnknownValueText(std::uint8_t value) {
    return UnknownValueTexts()[value];
}

std::string_view Label(std::span<const std::string_view> table, std::uint8_t value) {
    if (value < table.size())
        return table[value];
    return UnknownValueText(value);
}
