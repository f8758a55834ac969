// Quicksort on the records of the temporary file.
//
// One procedure reaches the records in two ways. On the file, a key is looked
// at where the disk cache holds it, through a window on the cache block of
// each side of the partition, so that a key in a block already held costs
// neither a copy nor a call; an exchange swaps the two records in the cache.
// Once a part of the file lies in no more blocks than the cache keeps at
// once, all its records are held together: the same procedure then runs on
// an index of them (its exchanges swap the index's entries), and each record
// is moved once, to the place the index gives it. Either way the records end
// where the procedure run on the file puts them, after the same key reads and
// exchanges. A file the cache does not hold (opened twice) is read and
// written record by record.
#include "dict/record_sort.h"

#include "dict/record_file.h"
#include "platform/file_view.h"

namespace tmbdicnv {

namespace {

constexpr std::int32_t recordsPerView =
    static_cast<std::int32_t>(platform::viewBlockSize / entryRecordSize);
static_assert(platform::viewBlockSize % entryRecordSize == 0, "no record lies across two blocks");

// A key as the record holds it: its length, then its characters.
using KeyBytes = const std::uint8_t*;
using KeyCopy = std::array<std::uint8_t, 1 + maxEntryText>;

// Eight characters as one number that compares as they do.
std::uint64_t InOrderOfBytes(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    value = __builtin_bswap64(value);
#endif
    return value;
}

// Eight characters at a time while both keys have them (the characters of a
// key are 255 bytes long in every record), the rest one by one.
bool Before(KeyBytes a, KeyBytes b) {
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

// The two scans of a partition: i upwards, j downwards.
enum Side { lowSide = 0, highSide = 1 };

// Records first to end - 1 of the file, in place in one cache block.
struct BlockWindow {
    std::int32_t first = 0;
    std::int32_t end = 0;
    std::uint8_t* bytes = nullptr;
    bool changed = false; // the block is marked changed in the cache
};

// Records lo to lo + n - 1 held in the cache together, and the order the
// procedure has given them so far.
struct IndexedRange {
    SortCounters& counters;
    std::int32_t lo = 0;
    std::vector<std::uint8_t*> places; // the record at lo + k, in place
    std::vector<std::int32_t> order;   // order[k]: the place whose record goes to lo + k
    std::vector<KeyBytes> keys;        // keys[k]: the key of that record
};

struct FileRecords {
    platform::FileHandle file;
    SortCounters& counters;
    bool inPlace = false;   // the cache holds the file
    std::int32_t count = 0; // the whole records of the file
    std::array<BlockWindow, 2> windows{};
    std::array<KeyCopy, 2> copies{}; // the keys read when the file is not held
    KeyCopy pivot{};
    IndexedRange indexed;
};

void ReadKey(platform::FileHandle file, std::int32_t record, KeyCopy& key) {
    std::uint32_t got = 0;
    platform::Check(platform::ReadFileAt(file, RecordPosition(record), key.data(),
                                         static_cast<std::uint32_t>(key.size()), got));
    if (got != key.size())
        platform::RunError(platform::rtDiskReadError);
}

// Records first to end - 1, which lie in one block, in place.
std::uint8_t* View(FileRecords& records, std::int32_t first, std::int32_t end, bool change) {
    if (first < 0 || end > records.count)
        platform::RunError(platform::rtDiskReadError);
    std::uint8_t* bytes = nullptr;
    platform::Check(platform::ViewFileAt(records.file, RecordPosition(first),
                                         static_cast<std::uint32_t>(end - first) * entryRecordSize,
                                         change, bytes));
    return bytes;
}

// The key of a record outside the side's window: the window moves to its
// block, and the other side's block is used again, so that both stay among
// the blocks the cache keeps.
[[gnu::noinline]] KeyBytes Fetch(FileRecords& records, std::int32_t record, Side side) {
    if (!records.inPlace) {
        ReadKey(records.file, record, records.copies[side]);
        return records.copies[side].data();
    }
    if (record < 0 || record >= records.count)
        platform::RunError(platform::rtDiskReadError);
    const std::int32_t first = record / recordsPerView * recordsPerView;
    const std::int32_t end = std::min(first + recordsPerView, records.count);
    records.windows[side] = {first, end, View(records, first, end, false), false};
    BlockWindow& other = records.windows[1 - side];
    if (other.bytes)
        other.bytes = View(records, other.first, other.end, false);
    return records.windows[side].bytes + static_cast<std::size_t>(record - first) * entryRecordSize;
}

KeyBytes KeyOf(FileRecords& records, std::int32_t record, Side side) {
    ++records.counters.keyReads;
    const BlockWindow& window = records.windows[side];
    if (record >= window.first && record < window.end)
        return window.bytes + static_cast<std::size_t>(record - window.first) * entryRecordSize;
    return Fetch(records, record, side);
}

KeyBytes KeyOf(IndexedRange& range, std::int32_t record, Side) {
    ++range.counters.keyReads;
    return range.keys[static_cast<std::size_t>(record - range.lo)];
}

// The pivot key, kept while the partition exchanges records.
KeyBytes PivotOf(FileRecords& records, std::int32_t record) {
    // What the windows showed may have left the cache since the last
    // partition: they are taken afresh.
    records.windows = {};
    const KeyBytes key = KeyOf(records, record, lowSide);
    std::copy_n(key, 1 + key[0], records.pivot.begin());
    return records.pivot.data();
}

// In the index the records stay where they are: the pivot's key with them.
KeyBytes PivotOf(IndexedRange& range, std::int32_t record) {
    return KeyOf(range, record, lowSide);
}

// A record about to change: the one its side's window shows, the block
// marked changed once for the window's life.
std::uint8_t* ChangedRecord(FileRecords& records, std::int32_t record, Side side) {
    BlockWindow& window = records.windows[side];
    if (record < window.first || record >= window.end)
        return View(records, record, record + 1, true);
    if (!window.changed) {
        View(records, window.first, window.end, true);
        window.changed = true;
    }
    return window.bytes + static_cast<std::size_t>(record - window.first) * entryRecordSize;
}

void Exchange(FileRecords& records, std::int32_t i, std::int32_t j) {
    ++records.counters.exchanges;
    if (records.inPlace) {
        std::uint8_t* atI = ChangedRecord(records, i, lowSide);
        std::uint8_t* atJ = ChangedRecord(records, j, highSide);
        if (atI != atJ) {
            EntryRecord held;
            std::memcpy(held.data(), atI, entryRecordSize);
            std::memcpy(atI, atJ, entryRecordSize);
            std::memcpy(atJ, held.data(), entryRecordSize);
        }
        return;
    }
    EntryRecord atI;
    EntryRecord atJ;
    ReadRecordAt(records.file, i, atI);
    ReadRecordAt(records.file, j, atJ);
    WriteRecordAt(records.file, i, atJ);
    WriteRecordAt(records.file, j, atI);
}

void Exchange(IndexedRange& range, std::int32_t i, std::int32_t j) {
    ++range.counters.exchanges;
    const auto atI = static_cast<std::size_t>(i - range.lo);
    const auto atJ = static_cast<std::size_t>(j - range.lo);
    std::swap(range.order[atI], range.order[atJ]);
    std::swap(range.keys[atI], range.keys[atJ]);
}

SortCounters& CountersOf(FileRecords& records) {
    return records.counters;
}

SortCounters& CountersOf(IndexedRange& range) {
    return range.counters;
}

// One partition of lo..hi around the key of the middle record. On return
// lo..j holds no key above the pivot, i..hi none below it, and j < i.
template <typename Records> Bounds Partition(Records& records, std::int32_t lo, std::int32_t hi) {
    const KeyBytes pivot = PivotOf(records, lo + (hi - lo) / 2);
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

bool SortedInIndex(FileRecords& records, std::int32_t lo, std::int32_t hi, int level);

bool SortedInIndex(IndexedRange&, std::int32_t, std::int32_t, int) {
    return false;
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
        if (SortedInIndex(records, lo, hi, level))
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

// Every record of lo..hi in place, block by block: no more blocks than the
// cache keeps, so that all stay held together.
void HoldRange(FileRecords& records, std::int32_t lo, std::int32_t hi, bool change) {
    std::vector<std::uint8_t*>& places = records.indexed.places;
    places.clear();
    for (std::int32_t first = lo; first <= hi;) {
        const std::int32_t end = std::min(hi + 1, (first / recordsPerView + 1) * recordsPerView);
        std::uint8_t* bytes = View(records, first, end, change);
        for (std::int32_t k = 0; k < end - first; ++k)
            places.push_back(bytes + static_cast<std::size_t>(k) * entryRecordSize);
        first = end;
    }
}

// Each record to the place the index gives it, one cycle of places after
// the other: every record is moved once, the first of each cycle by way of a
// copy.
void MoveRecords(IndexedRange& range) {
    EntryRecord held;
    for (std::size_t start = 0; start < range.order.size(); ++start) {
        if (range.order[start] == static_cast<std::int32_t>(start))
            continue;
        std::copy_n(range.places[start], entryRecordSize, held.begin());
        std::size_t place = start;
        for (;;) {
            const auto from = static_cast<std::size_t>(range.order[place]);
            range.order[place] = static_cast<std::int32_t>(place);
            if (from == start) {
                std::copy_n(held.begin(), entryRecordSize, range.places[place]);
                break;
            }
            std::copy_n(range.places[from], entryRecordSize, range.places[place]);
            place = from;
        }
    }
}

bool InOrder(const std::vector<std::int32_t>& order) {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<std::int32_t>(k))
            return false;
    return true;
}

// Sorts lo..hi through the index when the cache holds all of it at once.
bool SortedInIndex(FileRecords& records, std::int32_t lo, std::int32_t hi, int level) {
    if (!records.inPlace || hi / recordsPerView - lo / recordsPerView >=
                                static_cast<std::int32_t>(platform::viewBlockCount))
        return false;
    IndexedRange& range = records.indexed;
    range.lo = lo;
    HoldRange(records, lo, hi, false);
    range.order.resize(range.places.size());
    range.keys.resize(range.places.size());
    for (std::size_t k = 0; k < range.order.size(); ++k) {
        range.order[k] = static_cast<std::int32_t>(k);
        range.keys[k] = range.places[k];
    }
    SortRange(range, lo, hi, level);
    if (!InOrder(range.order)) {
        HoldRange(records, lo, hi, true);
        MoveRecords(range);
    }
    return true;
}

} // namespace

std::string KeyAt(platform::FileHandle file, std::int32_t record, SortCounters& counters) {
    KeyCopy key;
    ReadKey(file, record, key);
    ++counters.keyReads;
    return std::string(key.begin() + 1, key.begin() + 1 + key[0]);
}

bool KeyBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void QuickSortRecords(platform::FileHandle file, std::int32_t lo, std::int32_t hi,
                      SortCounters& counters) {
    if (lo >= hi) {
        counters.deepestLevel = std::max(counters.deepestLevel, 1);
        return;
    }
    FileRecords records{file, counters, false, RecordCount(file),
                        {},   {},       {},    {counters, 0, {}, {}, {}}};
    std::uint8_t* bytes = nullptr;
    platform::Check(platform::ViewFileAt(file, 0, 0, false, bytes));
    records.inPlace = bytes != nullptr;
    SortRange(records, lo, hi, 1);
}

} // namespace tmbdicnv
