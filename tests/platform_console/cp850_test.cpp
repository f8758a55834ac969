// The code page 850 table, checked against the C library's own CP850
// converter, and the PC glyphs of the control bytes.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>
#include <string>

namespace {

using platform::AppendUtf8;
using platform::Cp850Glyph;
using platform::Cp850GlyphUtf8;
using platform::Cp850ToUtf8;
using platform::UnicodeToCp850;
using platform::Utf8ToCp850;

std::string IconvFromCp850(const std::string& bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP850");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in = bytes, out(bytes.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    std::size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(Cp850, TextMatchesTheCLibrarysConverter) {
    std::string expected = IconvFromCp850(AllBytes());
    if (expected.empty())
        GTEST_SKIP() << "no CP850 converter in this C library";
    EXPECT_EQ(Cp850ToUtf8(AllBytes()), expected);
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F)
            continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Cp850GlyphUtf8(static_cast<std::uint8_t>(b)), IconvFromCp850(one)) << b;
    }
}

TEST(Cp850, ControlBytesShowThePcGlyphs) {
    std::string glyphs;
    for (int b = 0; b < 0x20; ++b)
        glyphs += Cp850GlyphUtf8(static_cast<std::uint8_t>(b));
    glyphs += Cp850GlyphUtf8(0x7F);
    EXPECT_EQ(glyphs, " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
}

TEST(Cp850, SpeechTextKeepsControlBytes) {
    EXPECT_EQ(Cp850ToUtf8(std::string("a\x01\r\n\x1A\x7F", 6)), "a\x01\r\n\x1A\x7F");
    EXPECT_EQ(Cp850ToUtf8("\x82t\x82 \xB3"), "été │");
}

TEST(Cp850, EveryPrintableCharacterMapsBack) {
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F)
            continue;
        auto back = UnicodeToCp850(Cp850Glyph(static_cast<std::uint8_t>(b)));
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, b);
    }
    EXPECT_FALSE(UnicodeToCp850(U'€'));
    EXPECT_FALSE(UnicodeToCp850(U'\u263A')); // glyphs of control bytes are no input
    EXPECT_FALSE(UnicodeToCp850(U'\n'));
}

TEST(Cp850, Utf8TextBackToTheCodePage) {
    struct Case {
        std::string utf8;
        std::optional<std::string> cp850; // nothing: no CP850 text
    };
    const Case cases[] = {
        {"", ""},
        {"plain ASCII\t\x01", "plain ASCII\t\x01"},
        {"été", "\x82t\x82"},
        {"MÄDCHEN.TXT", "M\x8E"
                        "DCHEN.TXT"},
        {"│ı\u00A0", "\xB3\xD5\xFF"}, // box line, dotless i, no-break space
        {"中.txt", std::nullopt},     // not in the code page
        {"€", std::nullopt},
        {"☺", std::nullopt}, // a control byte's glyph is no text
        {"⌂", std::nullopt},
        {"\xE9t\xE9", std::nullopt}, // Latin-1, no UTF-8
        {"\xC3", std::nullopt},      // cut short
        {"\xC3\xA9\xA9", std::nullopt},
        {"\xC0\xAF", std::nullopt},         // overlong '/'
        {"\xC0\x81", std::nullopt},         // overlong 'A'
        {"\xC1\x81", std::nullopt},         // overlong 'A'
        {"\xE0\x81\x81", std::nullopt},     // overlong 'A'
        {"\xE0\x80\xAF", std::nullopt},     // overlong '/'
        {"\xED\xA0\x80", std::nullopt},     // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt}, // past 10FFFFh
        {"\xF0\x9F\x98\x80", std::nullopt}, // valid, not in the code page
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp850(c.utf8), c.cp850) << c.utf8;
    // Every byte goes there and back.
    EXPECT_EQ(Utf8ToCp850(Cp850ToUtf8(AllBytes())), AllBytes());
}

TEST(Cp850, Utf8Encoding) {
    const std::pair<char32_t, std::string> cases[] = {{U'A', "A"},
                                                      {U'é', "\xC3\xA9"},
                                                      {U'═', "\xE2\x95\x90"},
                                                      {U'\U0001F600', "\xF0\x9F\x98\x80"}};
    for (const auto& [c, utf8] : cases) {
        std::string out;
        AppendUtf8(out, c);
        EXPECT_EQ(out, utf8);
    }
}

} // namespace
