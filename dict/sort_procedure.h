// The partition exchange of the converter's sort, written once for every way
// of reaching the records: on the file, and through an index in memory.
//
// Records is a plain record for which these procedures exist (found beside
// its type):
//   KeyOf(records, r, side)  the key of record r, counted as a key read (a
//                            KeyBytes, or a type of its own with a Before);
//                            side tells the upward scan (i) from the downward (j);
//   PivotOf(records, r)      the key of record r, good while the partition runs;
//   Exchange(records, i, j)  the records at i and j swapped, counted;
//   CountersOf(records)      where the counts go;
//   SortedThroughIndex(records, lo, hi, level)
//                            true when it has sorted lo..hi another way.
#pragma once

#include "dict/record_sort.h"

#include <cstdint>
#include <cstring>

namespace tmbdicnv {

// A key as a record holds it: its length, then its characters (255 bytes).
using KeyBytes = const std::uint8_t*;

// The two scans of a partition: i upwards, j downwards.
enum Side { lowSide = 0, highSide = 1 };

// Eight characters as one number that compares as they do.
inline std::uint64_t InOrderOfBytes(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    value = __builtin_bswap64(value);
#endif
    return value;
}

// True when key a sorts before key b: eight characters at a time while both
// keys have them, the rest one by one, a proper beginning first.
inline bool Before(KeyBytes a, KeyBytes b) {
    const unsigned common = std::min(a[0], b[0]);
    unsigned k = 0;
    for (; k + 8 <= common; k += 8) {
        const std::uint64_t x = InOrderOfBytes(a + 1 + k);
        const std::uint64_t y = InOrderOfBytes(b + 1 + k);
        if (x != y)
            return x < y;
    }
    for (; k < common; ++k)
        if (a[1 + k] != b[1 + k])
            return a[1 + k] < b[1 + k];
    return a[0] < b[0];
}

struct Bounds {
    std::int32_t i;
    std::int32_t j;
};

// One partition of lo..hi around the key of the middle record. On return
// lo..j holds no key above the pivot, i..hi none below it, and j < i.
template <typename Records> Bounds Partition(Records& records, std::int32_t lo, std::int32_t hi) {
    const auto pivot = PivotOf(records, lo + (hi - lo) / 2);
    std::int32_t i = lo;
    std::int32_t j = hi;
    do {
        while (Before(KeyOf(records, i, lowSide), pivot))
            ++i;
        while (Before(pivot, KeyOf(records, j, highSide)))
            --j;
        if (i <= j) {
            Exchange(records, i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    return {i, j};
}

// The two parts of a partition are disjoint and each is sorted on its own,
// so sorting the smaller one first, by nesting, and the larger one next, in
// the loop, gives the same records in the same places as sorting lo..j first;
// the nesting is at most log2 of the number of records deep.
template <typename Records>
void SortRange(Records& records, std::int32_t lo, std::int32_t hi, int level) {
    SortCounters& counters = CountersOf(records);
    counters.deepestLevel = std::max(counters.deepestLevel, level);
    while (lo < hi) {
        if (SortedThroughIndex(records, lo, hi, level))
            return;
        const Bounds bounds = Partition(records, lo, hi);
        if (bounds.j - lo < hi - bounds.i) {
            if (lo < bounds.j)
                SortRange(records, lo, bounds.j, level + 1);
            lo = bounds.i;
        } else {
            if (bounds.i < hi)
                SortRange(records, bounds.i, hi, level + 1);
            hi = bounds.j;
        }
    }
}

} // namespace tmbdicnv
