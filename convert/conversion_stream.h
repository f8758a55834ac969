// The conversion of a profile from layout 1.50 to layout 2.00 as one pass over
// the old file: each byte read gives the bytes to write at once, except the
// surveillance areas and windows 1-4, which are kept and written after the last
// byte, with the windows, selection tables and adjustments new to 2.00.
#pragma once

#include "profile/profile_v150.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tmbcnv20 {

// The 1.50 bytes from the surveillance areas to the last window.
inline constexpr std::size_t keptBytesV150 =
    profile::v150SoftCursorAttribute - profile::v150SurveillanceAreas;

struct ConversionStream {
    std::size_t offset = 0; // 1.50 offset of the next byte
    std::array<std::uint8_t, keptBytesV150> kept{};
};

// Takes the next byte of the 1.50 file and appends to out the 2.00 bytes that
// it gives. Bytes past the 1133 of layout 1.50 have no place and give nothing.
void ConvertNextByte(ConversionStream& stream, std::uint8_t byte, std::vector<std::uint8_t>& out);

// After the last byte: appends the windows, the surveillance areas, the
// selection tables, the adjustments and the zero bytes to the end.
void FinishConversion(const ConversionStream& stream, std::vector<std::uint8_t>& out);

// True when the stream has taken exactly the bytes of a 1.50 profile, so that
// what it gave is a whole profile of layout 2.00.
inline bool ConversionComplete(const ConversionStream& stream) {
    return stream.offset == profile::profileSizeV150;
}

} // namespace tmbcnv20
