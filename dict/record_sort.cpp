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
// exchanges. A file the cache does not hold (opened twice, or on a drive
// without one) is partitioned record by record until a part fits in a
// buffer of the sort's own: that part is read in one call, sorted through
// the index, and written back in one call when its records moved.
#include "dict/record_sort.h"

#include "dict/indexed_sort.h"
#include "dict/record_file.h"
#include "dict/sort_procedure.h"
#include "platform/file_view.h"

namespace tmbdicnv {

namespace {

constexpr std::int32_t recordsPerView =
    static_cast<std::int32_t>(platform::viewBlockSize / entryRecordSize);
static_assert(platform::viewBlockSize % entryRecordSize == 0, "no record lies across two blocks");

using KeyCopy = std::array<std::uint8_t, 1 + maxEntryText>;

// The most records of a file the cache does not hold that are read into
// memory to be sorted there (4 MiB).
constexpr std::int32_t heldRecords = 8192;

// Records first to end - 1 of the file, in place in one cache block.
struct BlockWindow {
    std::int32_t first = 0;
    std::int32_t end = 0;
    std::uint8_t* bytes = nullptr;
    bool changed = false; // the block is marked changed in the cache
};

struct FileRecords {
    const platform::FileHandle& file;
    SortCounters& counters;
    bool inPlace = false;   // the cache holds the file
    std::int32_t count = 0; // the whole records of the file
    std::array<BlockWindow, 2> windows{};
    std::array<KeyCopy, 2> copies{}; // the keys read when the file is not held
    KeyCopy pivot{};
    IndexedRange indexed;
    std::vector<std::uint8_t> held; // a part of a file the cache does not hold
};

void ReadKey(const platform::FileHandle& file, std::int32_t record, KeyCopy& key) {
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

// The pivot key, kept while the partition exchanges records.
KeyBytes PivotOf(FileRecords& records, std::int32_t record) {
    // What the windows showed may have left the cache since the last
    // partition: they are taken afresh.
    records.windows = {};
    const KeyBytes key = KeyOf(records, record, lowSide);
    std::copy_n(key, 1 + key[0], records.pivot.begin());
    return records.pivot.data();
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

// The two records change places a cache line at a time: each byte is read
// once and written once.
void SwapRecords(std::uint8_t* a, std::uint8_t* b) {
    constexpr std::size_t line = 64;
    static_assert(entryRecordSize % line == 0);
    for (std::size_t k = 0; k < entryRecordSize; k += line) {
        std::array<std::uint8_t, line> x;
        std::array<std::uint8_t, line> y;
        std::memcpy(x.data(), a + k, line);
        std::memcpy(y.data(), b + k, line);
        std::memcpy(a + k, y.data(), line);
        std::memcpy(b + k, x.data(), line);
    }
}

void Exchange(FileRecords& records, std::int32_t i, std::int32_t j) {
    ++records.counters.exchanges;
    if (records.inPlace) {
        std::uint8_t* atI = ChangedRecord(records, i, lowSide);
        std::uint8_t* atJ = ChangedRecord(records, j, highSide);
        if (atI != atJ)
            SwapRecords(atI, atJ);
        return;
    }
    EntryRecord atI;
    EntryRecord atJ;
    ReadRecordAt(records.file, i, atI);
    ReadRecordAt(records.file, j, atJ);
    WriteRecordAt(records.file, i, atJ);
    WriteRecordAt(records.file, j, atI);
}

SortCounters& CountersOf(FileRecords& records) {
    return records.counters;
}

bool SortedThroughIndex(FileRecords& records, std::int32_t lo, std::int32_t hi, int level);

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

// Records lo..hi of a file the cache does not hold, read into memory, sorted
// through the index and written back.
bool SortedInMemory(FileRecords& records, std::int32_t lo, std::int32_t hi, int level) {
    if (lo < 0 || hi >= records.count)
        platform::RunError(platform::rtDiskReadError);
    const auto bytes = static_cast<std::uint32_t>(hi - lo + 1) * entryRecordSize;
    records.held.resize(bytes);
    std::uint32_t got = 0;
    platform::Check(
        platform::ReadFileAt(records.file, RecordPosition(lo), records.held.data(), bytes, got));
    if (got != bytes)
        platform::RunError(platform::rtDiskReadError);
    std::vector<std::uint8_t*>& places = records.indexed.places;
    places.clear();
    for (std::uint32_t at = 0; at < bytes; at += entryRecordSize)
        places.push_back(records.held.data() + at);
    if (SortThroughIndex(records.indexed, lo, hi, level)) {
        MoveRecords(records.indexed);
        platform::Check(
            platform::WriteFileAt(records.file, RecordPosition(lo), records.held.data(), bytes));
    }
    return true;
}

// Sorts lo..hi through the index when the cache holds all of it at once, or
// when it fits in memory.
bool SortedThroughIndex(FileRecords& records, std::int32_t lo, std::int32_t hi, int level) {
    if (!records.inPlace)
        return hi - lo < heldRecords && SortedInMemory(records, lo, hi, level);
    if (hi / recordsPerView - lo / recordsPerView >=
        static_cast<std::int32_t>(platform::viewBlockCount))
        return false;
    HoldRange(records, lo, hi, false);
    if (SortThroughIndex(records.indexed, lo, hi, level)) {
        HoldRange(records, lo, hi, true);
        MoveRecords(records.indexed);
    }
    return true;
}

} // namespace

std::string KeyAt(const platform::FileHandle& file, std::int32_t record, SortCounters& counters) {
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

void QuickSortRecords(const platform::FileHandle& file, std::int32_t lo, std::int32_t hi,
                      SortCounters& counters) {
    if (lo >= hi) {
        counters.deepestLevel = std::max(counters.deepestLevel, 1);
        return;
    }
    FileRecords records{
        file, counters, false, RecordCount(file), {}, {}, {}, {counters, 0, {}, {}, {}}, {}};
    std::uint8_t* bytes = nullptr;
    platform::Check(platform::ViewFileAt(file, 0, 0, false, bytes));
    records.inPlace = bytes != nullptr;
    SortRange(records, lo, hi, 1);
}

} // namespace tmbdicnv
