// Positioned reads and writes of whole records.
#include "dict/record_file.h"

#include <algorithm>
namespace tmbdicnv {

// Moves whole records either by number, at a computed position, or in sequence through a block
// buffer. PutRecord holds records back until the block is full, so FlushRecords must run before
// the file is closed. NextRecord returns its errors, leaving the caller to clean up; the other
// functions end the program on one.
std::uint32_t RecordPosition(std::int32_t record) {
    return static_cast<std::uint32_t>(record) * entryRecordSize;
}

std::int32_t RecordCount(const platform::FileHandle& file) {
    std::uint32_t size = 0;
    platform::Check(platform::FileSize(file, size));
    // The division drops a partial record: 1300 bytes count as 2.
    return static_cast<std::int32_t>(size / entryRecordSize);
}

void ReadRecordAt(const platform::FileHandle& file, std::int32_t record, EntryRecord& entry) {
    std::uint32_t got = 0;
    platform::Check(
        platform::ReadFileAt(file, RecordPosition(record), entry.data(), entryRecordSize, got));
    // A read can succeed with fewer bytes at the end of the file, so the count is checked apart
    // from the error.
    if (got != entryRecordSize)
        platform::RunError(platform::rtDiskReadError);
}

void WriteRecordAt(const platform::FileHandle& file, std::int32_t record,
                   const EntryRecord& entry) {
    platform::Check(
        platform::WriteFileAt(file, RecordPosition(record), entry.data(), entryRecordSize));
}

void PutRecord(RecordWriter& writer, const EntryRecord& entry) {
    writer.block.insert(writer.block.end(), entry.begin(), entry.end());
    if (writer.block.size() >= recordsPerBlock * entryRecordSize)
        FlushRecords(writer);
}

void FlushRecords(RecordWriter& writer) {
    if (writer.block.empty())
        return;
    platform::Check(platform::WriteFile(writer.file, writer.block.data(),
                                        static_cast<std::uint32_t>(writer.block.size())));
    writer.block.clear();
}

platform::DosError NextRecord(RecordReader& reader, EntryRecord& entry, bool& got) {
    got = false;
    // Also true on the first call, when the block is still empty.
    if (reader.next >= reader.block.size()) {
        reader.block.resize(reader.blockSize);
        std::uint32_t count = 0;
        const platform::DosError error =
            platform::ReadFile(reader.file, reader.block.data(),
                               static_cast<std::uint32_t>(reader.block.size()), count);
        // Cut to the bytes really read, so that stale bytes are never given out as records; after
        // an error nothing is left.
        reader.block.resize(error == platform::dosOk ? count : 0);
        reader.next = 0;
        // Zero bytes without an error is the end of the file: dosOk with got still false.
        if (error != platform::dosOk || count == 0)
            return error;
    }
    // With 1300 bytes in the block, two records are given out and the remaining 276 are an error.
    if (reader.block.size() - reader.next < entryRecordSize)
        return platform::rtDiskReadError;
    std::copy_n(reader.block.begin() + static_cast<std::ptrdiff_t>(reader.next), entryRecordSize,
                entry.begin());
    reader.next += entryRecordSize;
    got = true;
    return platform::dosOk;
}
} // namespace tmbdicnv
