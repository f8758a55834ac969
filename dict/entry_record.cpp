// From a source line to its record, and back to its texts.
#include "dict/entry_record.h"

namespace tmbdicnv {

namespace {

std::uint8_t LowerCaseByte(char c) {
    return static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
}

std::string LoadText(const EntryRecord& record, std::size_t lengthOffset) {
    const auto* first = record.data() + lengthOffset + 1;
    return std::string(first, first + record[lengthOffset]);
}

} // namespace

std::string LowerCaseAscii(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(LowerCaseByte(c));
    return result;
}

Entry SplitEntryLine(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return {line, {}};
    Entry entry{line.substr(0, equals), {}};
    for (std::size_t i = equals + 1; i < line.size(); ++i) {
        if (line[i] != '=')
            entry.value.push_back(line[i]);
    }
    return entry;
}

// The record is filled straight from the line, a byte at a time: the same
// bytes as lower-casing the line, splitting it and storing both texts.
EntryRecord MakeEntryRecord(const std::string& sourceLine) {
    EntryRecord record{};
    const std::size_t equals = std::min(sourceLine.find('='), sourceLine.size());
    const std::size_t keyLength = std::min(equals, maxEntryText);
    record[keyLengthOffset] = static_cast<std::uint8_t>(keyLength);
    for (std::size_t i = 0; i < keyLength; ++i)
        record[keyOffset + i] = LowerCaseByte(sourceLine[i]);
    std::size_t valueLength = 0;
    for (std::size_t i = equals + 1; i < sourceLine.size() && valueLength < maxEntryText; ++i)
        if (sourceLine[i] != '=')
            record[valueOffset + valueLength++] = LowerCaseByte(sourceLine[i]);
    record[valueLengthOffset] = static_cast<std::uint8_t>(valueLength);
    return record;
}

std::string RecordKey(const EntryRecord& record) {
    return LoadText(record, keyLengthOffset);
}

std::string RecordValue(const EntryRecord& record) {
    return LoadText(record, valueLengthOffset);
}

} // namespace tmbdicnv
