// Profiles of layout 2.00 for tests: a 1400-byte zero record with bytes poked
// at named offsets.
#pragma once

#include "profile/profile_record.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace profile_test {

using Poke = std::pair<std::size_t, std::uint8_t>;

inline ProfileRecord MakeProfile(std::initializer_list<Poke> pokes = {}) {
    ProfileRecord record;
    for (auto [offset, value] : pokes)
        record.bytes.at(offset) = value;
    return record;
}

// The record as the bytes of a file.
inline std::string ProfileBytes(const ProfileRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
}

} // namespace profile_test
