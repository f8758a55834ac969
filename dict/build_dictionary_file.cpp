// The third step: the sorted records as the dictionary file's byte stream.
//
// Each entry is its key, 00h, its value and FFh. Entries come in groups of
// the same first key byte (00h for an empty key); 0Dh closes every group,
// the last one included, so an empty dictionary is the single byte 0Dh.
#include "dict/conversion_steps.h"

#include "dict/dict_names.h"
#include "dict/entry_record.h"
#include "dict/record_file.h"

namespace tmbdicnv {

namespace {

constexpr char groupEnd = '\x0D';
constexpr char keyEnd = '\x00';
constexpr char entryEnd = '\xFF';
constexpr std::size_t outputChunk = 65536;

struct Output {
    platform::FileHandle file;
    std::string pending;
};

void Flush(Output& output) {
    platform::Check(platform::WriteFile(output.file, output.pending.data(),
                                        static_cast<std::uint32_t>(output.pending.size())));
    output.pending.clear();
}

void Put(Output& output, char byte) {
    output.pending.push_back(byte);
    if (output.pending.size() >= outputChunk)
        Flush(output);
}

void PutText(Output& output, const EntryRecord& record, std::size_t lengthOffset) {
    for (std::size_t k = 0; k < record[lengthOffset]; ++k)
        Put(output, static_cast<char>(record[lengthOffset + 1 + k]));
}

} // namespace

void BuildDictionaryFile(const std::string& name) {
    RecordReader temp;
    if (platform::OpenFile(TempFileName(name), platform::OpenMode::readOnly, temp.file) !=
        platform::dosOk) {
        conversionOk = false;
        return;
    }
    Output output;
    platform::Check(platform::CreateFile(ResultFileName(name), output.file));
    output.pending.reserve(outputChunk);

    EntryRecord record;
    bool first = true;
    std::uint8_t groupByte = 0;
    while (NextRecord(temp, record)) {
        const std::uint8_t initial = record[keyOffset];
        if (first)
            groupByte = initial;
        else if (initial != groupByte) {
            Put(output, groupEnd);
            groupByte = initial;
        }
        first = false;
        PutText(output, record, keyLengthOffset);
        Put(output, keyEnd);
        PutText(output, record, valueLengthOffset);
        Put(output, entryEnd);
    }
    Put(output, groupEnd);
    Flush(output);
    platform::Check(platform::CloseFile(output.file));
    platform::Check(platform::CloseFile(temp.file));
}

} // namespace tmbdicnv
