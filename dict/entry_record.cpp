// From a source line to its record, and back to its texts.
#include "dict/entry_record.h"

namespace tmbdicnv {

namespace {

void StoreText(EntryRecord& record, std::size_t lengthOffset, const std::string& text) {
    const std::size_t length = std::min(text.size(), maxEntryText);
    record[lengthOffset] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length,
                record.begin() + static_cast<std::ptrdiff_t>(lengthOffset + 1));
}

std::string LoadText(const EntryRecord& record, std::size_t lengthOffset) {
    const auto* first = record.data() + lengthOffset + 1;
    return std::string(first, first + record[lengthOffset]);
}

} // namespace

std::string LowerCaseAscii(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    }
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

EntryRecord MakeEntryRecord(const std::string& sourceLine) {
    EntryRecord record{};
    const Entry entry = SplitEntryLine(LowerCaseAscii(sourceLine));
    StoreText(record, keyLengthOffset, entry.key);
    StoreText(record, valueLengthOffset, entry.value);
    return record;
}

std::string RecordKey(const EntryRecord& record) {
    return LoadText(record, keyLengthOffset);
}

std::string RecordValue(const EntryRecord& record) {
    return LoadText(record, valueLengthOffset);
}

} // namespace tmbdicnv
