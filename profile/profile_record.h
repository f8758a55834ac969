// The profile of the screen reader, layout 2.00: one record of 1400 bytes,
// read and written as it lies in the file.
#pragma once

#include "platform/dos_error.h"

#include <array>
#include <cstdint>
#include <string>

// A file of layout 2.00 is recognised by this size alone.
inline constexpr std::uint32_t profileSize = 1400;
// The header word of layout 2.00 (1400 - 2), stored as the bytes 76h, 05h.
inline constexpr std::uint16_t profileHeaderWord = 1398;

struct ProfileRecord {
    std::array<std::uint8_t, profileSize> bytes{};
};

// Reads name + ".PFL" (name may carry a drive and directory) into record, in
// file order. Bytes past the 1400th are not read; a shorter file leaves the
// rest of the record zero. Returns dosOk or the DOS error of the open, read or
// close.
platform::DosError LoadProfile(const std::string& name, ProfileRecord& record);
