// Names of the keys that macros play back.
#pragma once

#include "profile/profile_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of the key-name table: the 16-bit BIOS keyboard code (scan code
// high, character low) written as "$" and hexadecimal digits, and its name.
struct KeyNameEntry {
    std::string_view code;
    std::string_view name;
};

inline constexpr std::size_t keyNameCount = 92;
extern const std::array<KeyNameEntry, keyNameCount> KeyNameTable;

// The name of the first table entry whose code equals code; when none does,
// the one character whose code is the low byte of code ("a" for 1E61h).
std::string_view KeyName(std::uint16_t code);

// The key code of a stored keystroke: scan code x 256 + character code, where
// a character code of E0h (grey cursor keys) counts as 0.
std::uint16_t KeystrokeCode(std::uint8_t scanCode, std::uint8_t charCode);

// The key code of keystroke k (1-16) of macro m (1-30).
std::uint16_t MacroKey(const ProfileRecord& record, int macro, int keystroke);
// The number of keys of macro m (1-30): its keystrokes before the first whose
// code is 0 (at most 16).
std::size_t MacroKeyCount(const ProfileRecord& record, int macro);
// The keys of macro m (1-30): the codes of its keystrokes before the first
// whose code is 0 (at most 16).
std::vector<std::uint16_t> MacroKeys(const ProfileRecord& record, int macro);
