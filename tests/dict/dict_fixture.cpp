/*
 * Builds the inputs and expected results of the converter's tests in memory. Entries turn into
 * 512-byte records and back, a middle-pivot quicksort gives the reference order with its count of
 * key reads, and an adversary running the same partition scheme finds the permutation that makes
 * that sort nest deeply. NumberKey then turns the permutation's numbers into keys. MappedDrive
 * changes the environment and current directory of the whole process, so two objects with
 * overlapping lives would disturb each other's mapping.
 */
#include "tests/dict/dict_fixture.h"

#include "platform/drive_setting.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace dicttest {

bool Before(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < common; ++k) {
        // Plain char may be signed; the cast puts 0x82 after 'z' instead of before 'a'.
        const auto x = static_cast<unsigned char>(a[k]);
        const auto y = static_cast<unsigned char>(b[k]);
        if (x != y)
            return x < y;
    }
    // Equal keys give false, which stops the scans in SortPart at a key equal to the pivot.
    return a.size() < b.size();
}

std::string TempFileBytes(const std::vector<TestEntry>& entries) {
    std::string bytes;
    for (const TestEntry& e : entries) {
        // Key length at 0, key from 1, value length at 256, value from 257, zeros elsewhere. Each
        // text may have at most 255 bytes, or its length byte overflows.
        std::string record(512, '\0');
        record[0] = static_cast<char>(e.key.size());
        record.replace(1, e.key.size(), e.key);
        record[256] = static_cast<char>(e.value.size());
        record.replace(257, e.value.size(), e.value);
        bytes += record;
    }
    return bytes;
}

std::vector<TestEntry> EntriesOf(const std::string& bytes) {
    std::vector<TestEntry> entries;
    // A tail shorter than a record is skipped: 1124 bytes give two entries.
    for (std::size_t at = 0; at + 512 <= bytes.size(); at += 512) {
        const auto keyLength = static_cast<unsigned char>(bytes[at]);
        const auto valueLength = static_cast<unsigned char>(bytes[at + 256]);
        entries.push_back({bytes.substr(at + 1, keyLength), bytes.substr(at + 257, valueLength)});
    }
    return entries;
}

namespace {

void SortPart(std::vector<TestEntry>& v, int lo, int hi, int level, ReferenceStats& stats) {
    stats.deepestLevel = std::max(stats.deepestLevel, level);
    auto key = [&](int k) {
        // Repeated looks at one position count again, so the total can be compared with the reads
        // of the sort on disk.
        ++stats.keyReads;
        return v[static_cast<std::size_t>(k)].key;
    };
    // The pivot is a copy, because the swaps may move its entry during the partition.
    const std::string pivot = key((lo + hi) / 2);
    int i = lo;
    int j = hi;
    do {
        while (Before(key(i), pivot))
            ++i;
        while (Before(pivot, key(j)))
            --j;
        // Equal keys are swapped too, so the sort is not stable: values 1, 2, 3 under one key come
        // out as 3, 2, 1.
        if (i <= j) {
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        SortPart(v, lo, j, level + 1, stats);
    if (i < hi)
        SortPart(v, i, hi, level + 1, stats);
}

} // namespace

void ReferenceSort(std::vector<TestEntry>& entries, ReferenceStats& stats) {
    if (entries.size() >= 2)
        SortPart(entries, 0, static_cast<int>(entries.size()) - 1, 1, stats);
}

// McIlroy's adversary: items start as "gas" and get fixed values only as the
// comparisons force them, the pivot candidate first, so that every pivot ends
// up an extreme of its part. Gas lies above every fixed value (pivots the
// smallest of their part) or, with pivotsLargest, below (pivots the largest).
std::vector<int> WorstCaseOrder(int n, bool pivotsLargest) {
    // Both choices lie outside 0 to n - 1, so gas cannot be mistaken for a fixed value.
    const int gas = pivotsLargest ? -1 : n;
    const int step = pivotsLargest ? -1 : 1;
    std::vector<int> value(static_cast<std::size_t>(n), gas);
    // The ids in item move with the swaps, while value stays indexed by starting position and so
    // describes the input order.
    std::vector<int> item(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        item[static_cast<std::size_t>(k)] = k;
    int nextSolid = pivotsLargest ? n - 1 : 0;
    int candidate = -1;
    auto val = [&](int id) -> int& { return value[static_cast<std::size_t>(id)]; };
    auto compare = [&](int x, int y) {
        if (val(x) == gas && val(y) == gas) {
            val(x == candidate ? x : y) = nextSolid;
            nextSolid += step;
        }
        if (val(x) == gas)
            candidate = x;
        else if (val(y) == gas)
            candidate = y;
        return val(x) - val(y);
    };
    std::function<void(int, int)> sort = [&](int lo, int hi) {
        const int pivot = item[static_cast<std::size_t>((lo + hi) / 2)];
        int i = lo;
        int j = hi;
        do {
            while (compare(item[static_cast<std::size_t>(i)], pivot) < 0)
                ++i;
            while (compare(pivot, item[static_cast<std::size_t>(j)]) < 0)
                --j;
            if (i <= j) {
                std::swap(item[static_cast<std::size_t>(i)], item[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            sort(lo, j);
        if (i < hi)
            sort(i, hi);
    };
    if (n >= 2)
        sort(0, n - 1);
    // Items that no comparison fixed take the remaining numbers, which makes the result a
    // permutation. For n = 3 with smallest pivots, {1, 0, 3} becomes {1, 0, 2}.
    for (int& v : value) {
        if (v == gas) {
            v = nextSolid;
            nextSolid += step;
        }
    }
    return value;
}

// Five base-26 digits, highest first and padded with 'a', make byte order follow numeric order: 27
// gives "motaaabb". This holds from 0 to 11881375; larger numbers wrap round.
std::string NumberKey(int number) {
    std::string key = "mot";
    for (int place = 4; place >= 0; --place) {
        int digit = number;
        for (int k = 0; k < place; ++k)
            digit /= 26;
        key.push_back(static_cast<char>('a' + digit % 26));
    }
    return key;
}

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (Upper(entry.path().filename().string()) == Upper(name))
            return entry.path();
    }
    return {};
}

std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(Upper(entry.path().filename().string()));
    // Directory iteration has no specified order, so the list is sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

MappedDrive::MappedDrive() : previous_(std::filesystem::current_path()) {
    setenv("TIMBRALE_DRIVES", ("C=" + dir_.path().string()).c_str(), 1);
    platform::ReloadDriveSetting();
    std::filesystem::current_path(dir_.path());
}

MappedDrive::~MappedDrive() {
    // Leaves the directory first, since dir_ is destroyed after this body.
    std::filesystem::current_path(previous_);
    unsetenv("TIMBRALE_DRIVES");
    platform::ReloadDriveSetting();
}

} // namespace dicttest
