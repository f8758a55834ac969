// Records of the temporary file, record i at byte 512 x i. A read or write
// that fails, or a record cut short, ends the program with the run time's
// error report.
#pragma once

#include "dict/entry_record.h"
#include "platform/dos_files.h"

#include <cstdint>

namespace tmbdicnv {

// Records a file of 32-bit byte positions can hold.
inline constexpr std::uint32_t maxRecordCount = 0xFFFFFFFFu / entryRecordSize;

std::uint32_t RecordPosition(std::int32_t record);
std::int32_t RecordCount(platform::FileHandle file);
void ReadRecordAt(platform::FileHandle file, std::int32_t record, EntryRecord& entry);
void WriteRecordAt(platform::FileHandle file, std::int32_t record, const EntryRecord& entry);

} // namespace tmbdicnv
