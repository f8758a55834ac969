// One page of the text in memory: 23 screen lines of at most 80 characters,
// linked to its neighbours in the window of pages.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tmbtexte {

inline constexpr int pageLines = 23;
inline constexpr std::size_t screenLineWidth = 80;

// A screen line kept in the record itself, like a string[80], so that a page
// takes a fixed amount of heap and nothing else grows with the text.
struct ScreenLine {
    std::uint8_t length = 0;
    std::array<char, screenLineWidth> chars{};
};

struct PageRecord {
    std::uint16_t number = 0;
    std::array<ScreenLine, pageLines> lines{}; // lines 1 to 23 at index 0 to 22
    PageRecord* previous = nullptr;
    PageRecord* next = nullptr;
};

inline std::string_view LineText(const ScreenLine& line) {
    return std::string_view(line.chars.data(), line.length);
}

// Keeps at most 80 characters of text.
inline void SetLineText(ScreenLine& line, std::string_view text) {
    const std::size_t length = std::min(text.size(), screenLineWidth);
    std::copy_n(text.begin(), length, line.chars.begin());
    line.length = static_cast<std::uint8_t>(length);
}

// Line i of a page, 1-based.
inline std::string_view PageLine(const PageRecord& page, int i) {
    return LineText(page.lines[static_cast<std::size_t>(i - 1)]);
}

} // namespace tmbtexte
