// The sort of the temporary file by key, on the disk and in place.
//
// Partition exchange with the middle record's key as pivot. Only the pivot
// key and at most two records are in memory at a time; every comparison reads
// its key from the file. Keys compare as unsigned byte strings, a proper
// beginning of a key first; records with equal keys end in the order this
// procedure leaves them, which the dictionary file keeps.
#pragma once

#include "platform/dos_files.h"

#include <cstdint>
#include <string>

namespace tmbdicnv {

// What the sort did, for measurement: the key reads, the exchanges and the
// deepest level of nesting it reached. Reset by the caller.
struct SortCounters {
    std::uint64_t keyReads = 0;
    std::uint64_t exchanges = 0;
    int deepestLevel = 0;
};
extern SortCounters sortCounters;

// The key of a record: one positioned read of its length and characters.
std::string KeyAt(platform::FileHandle file, std::int32_t record);
// True when key a sorts before key b.
bool KeyBefore(const std::string& a, const std::string& b);
// Sorts records lo to hi of the file. The nesting stays within the logarithm
// of the number of records, whatever their order.
void QuickSortRecords(platform::FileHandle file, std::int32_t lo, std::int32_t hi);

} // namespace tmbdicnv
