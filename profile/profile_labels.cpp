// Field values in words, with one answer for values no table holds.
#include "profile/profile_labels.h"

std::string UnknownValueText(std::uint8_t value) {
    return "Unknown value " + std::to_string(value);
}

std::string Label(std::span<const std::string_view> table, std::uint8_t value) {
    if (value < table.size())
        return std::string(table[value]);
    return UnknownValueText(value);
}
