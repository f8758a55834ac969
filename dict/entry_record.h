// One dictionary entry: a source line split into key and value, and the
// fixed 512-byte record that holds it in the temporary file.
//
// Record layout: byte 0 the key's length, bytes 1-255 the key, byte 256 the
// value's length, bytes 257-511 the value; unused bytes are 00h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tmbdicnv {

inline constexpr std::uint32_t entryRecordSize = 512;
inline constexpr std::size_t keyLengthOffset = 0;
inline constexpr std::size_t keyOffset = 1;
inline constexpr std::size_t valueLengthOffset = 256;
inline constexpr std::size_t valueOffset = 257;
inline constexpr std::size_t maxEntryText = 255;

using EntryRecord = std::array<std::uint8_t, entryRecordSize>;

struct Entry {
    std::string key;
    std::string value;
};

// A to Z become a to z; every other byte stays as it is.
std::string LowerCaseAscii(const std::string& text);
// key: everything before the first "=" (the whole line without one);
// value: everything after it, further "=" dropped. Nothing is trimmed.
Entry SplitEntryLine(const std::string& line);
// The record of a source line: lower-cased, split, stored in a zeroed record.
EntryRecord MakeEntryRecord(const std::string& sourceLine);
std::string RecordKey(const EntryRecord& record);
std::string RecordValue(const EntryRecord& record);

} // namespace tmbdicnv
