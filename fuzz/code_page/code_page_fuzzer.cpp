// Code page 850 and UTF-8 on any bytes, as host names and command-line words
// come in: a CP850 text goes to UTF-8 and back unchanged; a UTF-8 text that is
// taken as CP850 gives back the same UTF-8; and what is taken is valid UTF-8
// of characters CP850 has.
#include "fuzz/support/fuzz_support.h"
#include "platform/code_page.h"

#include <optional>
#include <string>

namespace {

using fuzzsupport::Require;

// Strict UTF-8: no overlong forms, no surrogates, nothing above 10FFFF.
bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0, least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4, c = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::AsText(data, size);

    const std::string utf8 = platform::Cp850ToUtf8(bytes);
    Require(ValidUtf8(utf8), "CP850 gives valid UTF-8");
    const std::optional<std::string> back = platform::Utf8ToCp850(utf8);
    Require(back && *back == bytes, "CP850 to UTF-8 and back is the same text");

    if (const std::optional<std::string> cp850 = platform::Utf8ToCp850(bytes)) {
        Require(ValidUtf8(bytes), "only valid UTF-8 is taken as CP850");
        Require(platform::Cp850ToUtf8(*cp850) == bytes, "UTF-8 to CP850 and back is the same text");
    }
    for (unsigned char b : bytes) {
        const std::string glyph = platform::Cp850GlyphUtf8(b);
        Require(ValidUtf8(glyph) && !glyph.empty(), "every byte has a glyph");
        if (b >= 0x20 && b != 0x7F)
            Require(platform::UnicodeToCp850(platform::Cp850Glyph(b)) == b,
                    "a printable byte's character is that byte");
    }
    return 0;
}
