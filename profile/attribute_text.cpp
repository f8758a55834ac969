// Attribute bytes in words.
#include "profile/attribute_text.h"

#include "profile/profile_labels.h"

// Turns one part of a PC text attribute byte into a word. AttributeText cuts the part's bits out
// with BitField or Bit and uses the number as an index into that part's name table.
std::uint8_t BitField(std::uint8_t value, int lo, int hi) {
    const int width = hi - lo + 1;
    return static_cast<std::uint8_t>((value >> lo) & ((1u << width) - 1));
}

std::uint8_t Bit(std::uint8_t value, int n) {
    return static_cast<std::uint8_t>((value >> n) & 1);
}

std::string_view AttributeText(std::uint8_t attribute, std::uint8_t mask, int part) {
    std::uint8_t value = 0;
    switch (part) {
    case attributeForeground:
        // 8 is the "Unknown" entry after the eight colours; 1Eh unmasked gives 6, "Yellow".
        value = Bit(mask, 0) ? 8 : BitField(attribute, 0, 2);
        return ColourNames[value];
    case attributeBackground:
        value = Bit(mask, 2) ? 8 : BitField(attribute, 4, 6);
        return ColourNames[value];
    case attributeIntensity:
        value = Bit(mask, 2) ? 2 : BitField(attribute, 3, 3);
        return IntensityNames[value];
    case attributeBlink:
        value = Bit(mask, 3) ? 2 : BitField(attribute, 7, 7);
        return BlinkNames[value];
    default:
        return "Unknown";
    }
}
