// The third step: the sorted records as the dictionary file's byte stream.
//
// Each entry is its key, 00h, its value and FFh. Entries come in groups of
// the same first key byte (00h for an empty key); 0Dh closes every group,
// the last one included, so an empty dictionary is the single byte 0Dh.
//
// The stream is written under the build name and takes the result's name,
// replacing the old result in one step, only once it is whole: a run cut
// short leaves the old dictionary or the new one, never a part of one. After
// a failure the unfinished file is removed before the error is reported; the
// sorted temporary file stays.
#include "dict/conversion_steps.h"

#include "dict/dict_names.h"
#include "dict/entry_record.h"
#include "dict/record_file.h"

#include <algorithm>

namespace tmbdicnv {

namespace {

constexpr char groupEnd = '\x0D';
constexpr char keyEnd = '\x00';
constexpr char entryEnd = '\xFF';
constexpr std::size_t outputChunk = 65536;

struct BuildFiles {
    RecordReader temp;     // NAME.TPR
    std::string buildPath; // the result under its build name
    platform::FileHandle output;
    std::string pending;
};

// Closes a file that is open; the handle is closed afterwards whatever the
// answer.
platform::DosError Close(platform::FileHandle& file) {
    return file.slot >= 0 ? platform::CloseFile(file) : platform::dosOk;
}

[[noreturn]] void Fail(BuildFiles& files, platform::DosError code) {
    (void)Close(files.output);
    (void)Close(files.temp.file);
    (void)platform::DeleteFile(files.buildPath);
    platform::RunError(code);
}

void CheckStep(BuildFiles& files, platform::DosError code) {
    if (code != platform::dosOk)
        Fail(files, code);
}

void Flush(BuildFiles& files) {
    CheckStep(files, platform::WriteFile(files.output, files.pending.data(),
                                         static_cast<std::uint32_t>(files.pending.size())));
    files.pending.clear();
}

void Put(BuildFiles& files, char byte) {
    files.pending.push_back(byte);
    if (files.pending.size() >= outputChunk)
        Flush(files);
}

void PutText(BuildFiles& files, const EntryRecord& record, std::size_t lengthOffset) {
    files.pending.append(reinterpret_cast<const char*>(record.data() + lengthOffset + 1),
                         record[lengthOffset]);
    if (files.pending.size() >= outputChunk)
        Flush(files);
}

void WriteEntries(BuildFiles& files) {
    EntryRecord record;
    bool first = true;
    std::uint8_t groupByte = 0;
    for (;;) {
        bool got = false;
        CheckStep(files, NextRecord(files.temp, record, got));
        if (!got)
            break;
        const std::uint8_t initial = record[keyOffset];
        if (first)
            groupByte = initial;
        else if (initial != groupByte) {
            Put(files, groupEnd);
            groupByte = initial;
        }
        first = false;
        PutText(files, record, keyLengthOffset);
        Put(files, keyEnd);
        PutText(files, record, valueLengthOffset);
        Put(files, entryEnd);
    }
    Put(files, groupEnd);
    Flush(files);
}

} // namespace

void BuildDictionaryFile(ConversionState& state, const std::string& name) {
    BuildFiles files;
    if (platform::OpenFile(TempFileName(name), platform::OpenMode::readOnly, files.temp.file) !=
        platform::dosOk) {
        state.conversionOk = false;
        return;
    }
    files.buildPath = BuildFileName(name);
    if (const platform::DosError created = platform::CreateFile(files.buildPath, files.output);
        created != platform::dosOk) {
        (void)Close(files.temp.file);
        platform::RunError(created);
    }
    // A small file takes buffers of its own size: no block of 64 KiB is
    // taken and cleared for a few records.
    std::uint32_t size = 0;
    CheckStep(files, platform::FileSize(files.temp.file, size));
    const std::uint64_t records = (std::uint64_t{size} + entryRecordSize - 1) / entryRecordSize;
    files.temp.blockSize = static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(records, 1, recordsPerBlock) * entryRecordSize);
    files.pending.reserve(std::min<std::size_t>(outputChunk, size + 1));
    WriteEntries(files);
    CheckStep(files, Close(files.output));
    CheckStep(files, Close(files.temp.file));
    CheckStep(files, platform::ReplaceFile(files.buildPath, ResultFileName(name)));
}

} // namespace tmbdicnv
