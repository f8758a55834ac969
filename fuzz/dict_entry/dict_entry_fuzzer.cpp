// A dictionary source line split into key and value and stored in its
// record, on any bytes: the key is what comes before the first "=", the value
// what follows with every further "=" dropped, both lower-cased in the record
// and cut at 255 bytes, the rest of the record zero; the record gives them
// back.
#include "dict/entry_record.h"
#include "fuzz/support/fuzz_support.h"

#include <string>

using namespace tmbdicnv;

namespace {

using fuzzsupport::Require;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(fuzzsupport::AsText(data, size));

    const std::size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    std::string value;
    if (equals != std::string::npos)
        for (char c : line.substr(equals + 1))
            if (c != '=')
                value += c;

    const Entry entry = SplitEntryLine(line);
    Require(entry.key == key, "the key is all before the first =");
    Require(entry.value == value, "the value is all after it, without =");
    Require(LowerCaseAscii(line) == Lower(line), "only A to Z are lower-cased");

    const EntryRecord record = MakeEntryRecord(line);
    const std::string storedKey = Lower(key).substr(0, maxEntryText);
    const std::string storedValue = Lower(value).substr(0, maxEntryText);
    Require(RecordKey(record) == storedKey, "the record keeps the key, cut at 255");
    Require(RecordValue(record) == storedValue, "the record keeps the value, cut at 255");
    for (std::size_t i = keyOffset + storedKey.size(); i < valueLengthOffset; ++i)
        Require(record[i] == 0, "the key's unused bytes are zero");
    for (std::size_t i = valueOffset + storedValue.size(); i < entryRecordSize; ++i)
        Require(record[i] == 0, "the value's unused bytes are zero");
    return 0;
}
