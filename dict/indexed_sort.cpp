// The procedure on an index of records held in memory.
#include "dict/indexed_sort.h"

#include "dict/entry_record.h"
#include "dict/sort_procedure.h"

#include <algorithm>

namespace tmbdicnv {

namespace {

std::size_t At(const IndexedRange& range, std::int32_t record) {
    return static_cast<std::size_t>(record - range.lo);
}

// The characters from offset on of a key of length characters, as many as
// it has of eight, as one number (00h for those past its length).
std::uint64_t CharactersAt(const std::uint8_t* record, unsigned offset) {
    const unsigned length = record[keyLengthOffset];
    if (length <= offset)
        return 0;
    const std::uint64_t value = InOrderOfBytes(record + keyOffset + offset);
    return length - offset >= 8 ? value : value & ~(~std::uint64_t{0} >> (8 * (length - offset)));
}

// The length below the seven characters, up to shortKeyEnd: a key shorter
// than that is all in the two numbers.
constexpr unsigned shortKeyEnd = 16;

IndexedKey KeyOfRecord(const std::uint8_t* record) {
    const unsigned length = std::min<unsigned>(record[keyLengthOffset], shortKeyEnd);
    return {CharactersAt(record, 0), (CharactersAt(record, 8) & ~std::uint64_t{0xFF}) | length,
            record};
}

bool InOrder(const std::vector<std::int32_t>& order) {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<std::int32_t>(k))
            return false;
    return true;
}

} // namespace

// Two numbers of characters that differ order their keys: at the first byte
// that differs either both keys have a character, or the one that has none
// there (00h) is a beginning of the other. When all fifteen characters are
// the same, two keys shorter than that are ordered by their lengths.
bool Before(const IndexedKey& a, const IndexedKey& b) {
    if (a.start != b.start)
        return a.start < b.start;
    if ((a.next ^ b.next) > 0xFF)
        return a.next < b.next;
    if ((a.next & 0xFF) < shortKeyEnd && (b.next & 0xFF) < shortKeyEnd)
        return a.next < b.next;
    return Before(a.key, b.key);
}

IndexedKey KeyOf(IndexedRange& range, std::int32_t record, Side) {
    ++range.counters.keyReads;
    return range.keys[At(range, record)];
}

// The records stay where they are while the index is sorted: the pivot's key
// with them.
IndexedKey PivotOf(IndexedRange& range, std::int32_t record) {
    return KeyOf(range, record, lowSide);
}

void Exchange(IndexedRange& range, std::int32_t i, std::int32_t j) {
    ++range.counters.exchanges;
    std::swap(range.order[At(range, i)], range.order[At(range, j)]);
    std::swap(range.keys[At(range, i)], range.keys[At(range, j)]);
}

SortCounters& CountersOf(IndexedRange& range) {
    return range.counters;
}

bool SortedThroughIndex(IndexedRange&, std::int32_t, std::int32_t, int) {
    return false;
}

bool SortThroughIndex(IndexedRange& range, std::int32_t lo, std::int32_t hi, int level) {
    range.lo = lo;
    range.order.resize(range.places.size());
    range.keys.resize(range.places.size());
    for (std::size_t k = 0; k < range.order.size(); ++k) {
        range.order[k] = static_cast<std::int32_t>(k);
        range.keys[k] = KeyOfRecord(range.places[k]);
    }
    SortRange(range, lo, hi, level);
    return !InOrder(range.order);
}

// One cycle of places after the other: every record is moved once, the first
// of each cycle by way of a copy.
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

} // namespace tmbdicnv
