// Records of the temporary file, record i at byte 512 x i. A read or write
// that fails, or a record cut short, ends the program with the run time's
// error report.
#pragma once

#include "dict/entry_record.h"
#include "platform/dos_files.h"

#include <cstdint>
#include <vector>

namespace tmbdicnv {

// Records a file of 32-bit byte positions can hold.
inline constexpr std::uint32_t maxRecordCount = 0xFFFFFFFFu / entryRecordSize;

std::uint32_t RecordPosition(std::int32_t record);
std::int32_t RecordCount(const platform::FileHandle& file);
void ReadRecordAt(const platform::FileHandle& file, std::int32_t record, EntryRecord& entry);
void WriteRecordAt(const platform::FileHandle& file, std::int32_t record, const EntryRecord& entry);

// Records written one after the other at the current position, a block of
// them to a call: the block goes out when it is full and at FlushRecords.
inline constexpr std::uint32_t recordsPerBlock = 128;

struct RecordWriter {
    platform::FileHandle file;
    std::vector<std::uint8_t> block;
};

void PutRecord(RecordWriter& writer, const EntryRecord& entry);
void FlushRecords(RecordWriter& writer);

// Records read one after the other from the current position, a block of
// them to a call. A record cut short at the end of the file is a read error.
struct RecordReader {
    platform::FileHandle file;
    std::vector<std::uint8_t> block;
    std::size_t next = 0; // the first byte of block not yet given out
    // The bytes asked for in one call: fewer for a file known to be smaller.
    std::uint32_t blockSize = recordsPerBlock * entryRecordSize;
};

// The next record, got false at the end of the file. A record cut short is
// rtDiskReadError.
platform::DosError NextRecord(RecordReader& reader, EntryRecord& entry, bool& got);
} // namespace tmbdicnv
