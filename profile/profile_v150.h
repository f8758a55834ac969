// The profile layout 1.50 (1133 bytes), as far as the converter reads it and
// the diskettes write it.
// Offsets are 0-based from the start of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace profile {

inline constexpr std::uint32_t profileSizeV150 = 1133;

using ProfileRecordV150 = std::array<std::uint8_t, profileSizeV150>;

// Header word (not read; layout 2.00 has its own).
inline constexpr std::size_t v150HeaderWord = 0;
// Offsets 2-978 (macros, first toggle group, softCursorMatch, readingLevel)
// hold the same bytes at the same places as in layout 2.00.

// The second keystroke of macro 2 (the macro "w"): scan code, then character.
inline constexpr std::size_t v150MacroWSecondKey = 36;
// The two surveillance areas, 8 bytes each, in the orders below.
inline constexpr std::size_t v150SurveillanceAreas = 979;
// Four windows, window by window: window w's co-ordinate c (1-4: top row,
// left column, bottom row, right column) at v150Windows + 4 (w - 1) + (c - 1).
inline constexpr std::size_t v150Windows = 995;
inline constexpr int v150WindowCount = 4;
// softCursorAttribute through portion-of-line field 8: the same as in layout
// 2.00, except that region values run 0-5.
inline constexpr std::size_t v150SoftCursorAttribute = 1011;
inline constexpr std::size_t v150ColourBarRegions = 1044; // 5 bytes
inline constexpr std::size_t v150PortionRegions = 1119;   // 5 bytes
inline constexpr std::size_t v150SystemCursorToggle = 1129;
inline constexpr std::size_t v150UndecodedByte = 1130;
inline constexpr std::size_t v150ActiveWindow = 1131;
inline constexpr std::size_t v150OuterProcessingToggle = 1132;

// A region value: 0 screen, 1-4 windows 1-4, 5 the dynamic window (9 in
// layout 2.00).
inline constexpr std::uint8_t v150DynamicWindowRegion = 5;

// The surveillance-area bytes of layout 1.50: for each area, the 1.50 offset of
// its toggle and of its fields 1-7 (relativeToCursor, linesBelowCursor,
// linesAboveCursor, line, secondCoordinate, thirdCoordinate, stability). The
// two areas keep their fields in different orders.
struct SurveillanceAreaV150 {
    std::size_t toggle;
    std::array<std::size_t, 7> fields;
};

inline constexpr std::array<SurveillanceAreaV150, 2> v150SurveillanceAreaBytes = {{
    {979, {980, 984, 985, 981, 982, 983, 986}},
    {987, {994, 992, 993, 988, 989, 990, 991}},
}};

} // namespace profile
