// The sort of a range of records that are all in memory at once (in the disk
// cache), through an index: the procedure's exchanges swap the index's
// entries, and the records are moved only at the end, each once.
#pragma once

#include "dict/record_sort.h"

#include <cstdint>
#include <vector>

namespace tmbdicnv {

// A key of the index: its first eight characters as one number, the next
// seven as another with the key's length (up to 16) below them (00h for the
// characters past its length), which decide most comparisons without a look
// at the record, and the key itself.
struct IndexedKey {
    std::uint64_t start = 0;
    std::uint64_t next = 0;
    const std::uint8_t* key = nullptr;
};

struct IndexedRange {
    SortCounters& counters;
    std::int32_t lo = 0;
    std::vector<std::uint8_t*> places; // the record at lo + k, in place
    std::vector<std::int32_t> order;   // order[k]: the place whose record goes to lo + k
    std::vector<IndexedKey> keys;      // keys[k]: the key of that record
};

// Sorts records lo..hi, whose places are set, by the procedure from the given
// level of nesting. True when records must move (MoveRecords).
bool SortThroughIndex(IndexedRange& range, std::int32_t lo, std::int32_t hi, int level);
// Each record to the place the index gives it.
void MoveRecords(IndexedRange& range);

} // namespace tmbdicnv
