// Positioned reads and writes of whole records.
#include "dict/record_file.h"

namespace tmbdicnv {

std::uint32_t RecordPosition(std::int32_t record) {
    return static_cast<std::uint32_t>(record) * entryRecordSize;
}

std::int32_t RecordCount(platform::FileHandle file) {
    std::uint32_t size = 0;
    platform::Check(platform::FileSize(file, size));
    return static_cast<std::int32_t>(size / entryRecordSize);
}

void ReadRecordAt(platform::FileHandle file, std::int32_t record, EntryRecord& entry) {
    std::uint32_t got = 0;
    platform::Check(
        platform::ReadFileAt(file, RecordPosition(record), entry.data(), entryRecordSize, got));
    if (got != entryRecordSize)
        platform::RunError(platform::rtDiskReadError);
}

void WriteRecordAt(platform::FileHandle file, std::int32_t record, const EntryRecord& entry) {
    platform::Check(
        platform::WriteFileAt(file, RecordPosition(record), entry.data(), entryRecordSize));
}

} // namespace tmbdicnv
