// Quicksort on the records of the temporary file.
#include "dict/record_sort.h"

#include "dict/record_file.h"

namespace tmbdicnv {

SortCounters sortCounters;

namespace {

struct Bounds {
    std::int32_t i;
    std::int32_t j;
};

void ExchangeRecords(platform::FileHandle file, std::int32_t i, std::int32_t j) {
    EntryRecord atI;
    EntryRecord atJ;
    ReadRecordAt(file, i, atI);
    ReadRecordAt(file, j, atJ);
    WriteRecordAt(file, i, atJ);
    WriteRecordAt(file, j, atI);
    ++sortCounters.exchanges;
}

// One partition of lo..hi around the key of the middle record. On return
// lo..j holds no key above the pivot, i..hi none below it, and j < i.
Bounds Partition(platform::FileHandle file, std::int32_t lo, std::int32_t hi) {
    const std::string pivot = KeyAt(file, lo + (hi - lo) / 2);
    std::int32_t i = lo;
    std::int32_t j = hi;
    do {
        while (KeyBefore(KeyAt(file, i), pivot))
            ++i;
        while (KeyBefore(pivot, KeyAt(file, j)))
            --j;
        if (i <= j) {
            ExchangeRecords(file, i, j);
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
void SortRange(platform::FileHandle file, std::int32_t lo, std::int32_t hi, int level) {
    sortCounters.deepestLevel = std::max(sortCounters.deepestLevel, level);
    while (lo < hi) {
        const Bounds bounds = Partition(file, lo, hi);
        if (bounds.j - lo < hi - bounds.i) {
            if (lo < bounds.j)
                SortRange(file, lo, bounds.j, level + 1);
            lo = bounds.i;
        } else {
            if (bounds.i < hi)
                SortRange(file, bounds.i, hi, level + 1);
            hi = bounds.j;
        }
    }
}

} // namespace

std::string KeyAt(platform::FileHandle file, std::int32_t record) {
    std::array<std::uint8_t, 1 + maxEntryText> key;
    std::uint32_t got = 0;
    platform::Check(platform::ReadFileAt(file, RecordPosition(record), key.data(),
                                         static_cast<std::uint32_t>(key.size()), got));
    if (got != key.size())
        platform::RunError(platform::rtDiskReadError);
    ++sortCounters.keyReads;
    return std::string(key.begin() + 1, key.begin() + 1 + key[0]);
}

bool KeyBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void QuickSortRecords(platform::FileHandle file, std::int32_t lo, std::int32_t hi) {
    SortRange(file, lo, hi, 1);
}

} // namespace tmbdicnv
