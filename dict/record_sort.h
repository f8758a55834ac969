// The sort of the temporary file by key, on the disk and in place.
//
// Partition exchange with the middle record's key as pivot. Every comparison
// looks at its key where the file holds it; the pivot key and at most two
// records are kept aside at a time. Keys compare as unsigned byte strings, a
// proper beginning of a key first; records with equal keys end in the order
// this procedure leaves them, which the dictionary file keeps.
#pragma once

#include "platform/dos_files.h"

#include <cstdint>
#include <string>

namespace tmbdicnv {

// What the sort did, for measurement: the key reads, the exchanges and the
// deepest level of nesting it reached.
struct SortCounters {
    std::uint64_t keyReads = 0;
    std::uint64_t exchanges = 0;
    int deepestLevel = 0;
};

// The key of a record: one positioned read of its length and characters.
std::string KeyAt(const platform::FileHandle& file, std::int32_t record, SortCounters& counters);
// True when key a sorts before key b.
bool KeyBefore(const std::string& a, const std::string& b);
// Sorts records lo to hi of the file. The nesting stays within the logarithm
// of the number of records, whatever their order.
void QuickSortRecords(const platform::FileHandle& file, std::int32_t lo, std::int32_t hi,
                      SortCounters& counters);

} // namespace tmbdicnv
