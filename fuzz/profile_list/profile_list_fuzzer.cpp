// The installer's list of profiles from any names and attributes: the sort
// leaves the entries where a plain run of its exchange procedure leaves them,
// which are a permutation of them in ascending byte order of the names; and
// the shown name and the stem of each are the beginnings the installer cuts.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/model_code.h"
#include "install/profile_list.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using namespace tmbinstall;

namespace {

using fuzzsupport::Require;

// Byte order as std::string has it: bytes compared as unsigned characters,
// and when one text is the beginning of the other, the shorter first.
FUZZ_MODEL_CODE int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// An entry as the input gives it.
struct Given {
    std::uint8_t attributes;
    std::string_view name;
};

// Entries: an attribute byte, then the name up to a NUL (at most 84).
FUZZ_MODEL_CODE std::size_t Entries(const std::uint8_t* data, std::size_t size,
                                    std::array<Given, maxProfileEntries>& given) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < size && count < maxProfileEntries; ++count) {
        const std::uint8_t attributes = data[at++];
        const std::size_t from = at;
        while (at < size && data[at] != 0)
            ++at;
        given[count] = {attributes, {reinterpret_cast<const char*>(data) + from, at - from}};
        ++at;
    }
    return count;
}

FUZZ_MODEL_CODE bool SameEntry(const ProfileEntry& entry, const Given& given) {
    return entry.entryAttributes == given.attributes &&
           CompareBytes(entry.entryName, given.name) == 0;
}

using Ranks = std::array<std::uint8_t, maxProfileEntries>;

// rank[i]: how many distinct names of the list are lower than that of entry i,
// so that two ranks are equal exactly when the names are: the places merged
// in runs of doubling length, by name.
FUZZ_MODEL_CODE void NameRanks(const std::array<Given, maxProfileEntries>& given, std::size_t count,
                               Ranks& rank) {
    Ranks runs[2];
    std::uint8_t* byName = runs[0].data();
    std::uint8_t* merged = runs[1].data();
    for (std::size_t i = 0; i < count; ++i)
        byName[i] = static_cast<std::uint8_t>(i);
    for (std::size_t run = 1; run < count; run *= 2) {
        for (std::size_t left = 0; left < count; left += 2 * run) {
            const std::size_t middle = left + run < count ? left + run : count;
            const std::size_t right = middle + run < count ? middle + run : count;
            std::size_t a = left, b = middle, out = left;
            while (a < middle && b < right)
                merged[out++] = CompareBytes(given[byName[b]].name, given[byName[a]].name) < 0
                                    ? byName[b++]
                                    : byName[a++];
            while (a < middle)
                merged[out++] = byName[a++];
            while (b < right)
                merged[out++] = byName[b++];
        }
        std::uint8_t* const done = merged;
        merged = byName;
        byName = done;
    }
    std::uint8_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0 && CompareBytes(given[byName[k - 1]].name, given[byName[k]].name) != 0)
            ++next;
        rank[byName[k]] = next;
    }
}

// The exchange procedure on the ranks of the names: model[i] is the place in
// the list of the entry it leaves at i. Pass i holds what place i holds in
// least, exchanged with each later entry lower than it.
FUZZ_MODEL_CODE void Exchanges(const Ranks& rank, std::size_t count, Ranks& model) {
    Ranks at; // the ranks of the entries model holds
    for (std::size_t i = 0; i < count; ++i) {
        model[i] = static_cast<std::uint8_t>(i);
        at[i] = rank[i];
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::uint8_t least = at[i], leastPlace = model[i];
        for (std::size_t j = i + 1; j < count; ++j)
            if (at[j] < least) {
                const std::uint8_t rankHeld = least, placeHeld = leastPlace;
                least = at[j];
                leastPlace = model[j];
                at[j] = rankHeld;
                model[j] = placeHeld;
            }
        at[i] = least;
        model[i] = leastPlace;
    }
}

// The length of the beginning of name up to the first mark, all of it
// without one.
FUZZ_MODEL_CODE std::size_t UpTo(std::string_view name, char mark) {
    std::size_t end = 0;
    while (end < name.size() && name[end] != mark)
        ++end;
    return end;
}

FUZZ_MODEL_CODE void CheckSort(const std::uint8_t* data, std::size_t size) {
    std::array<Given, maxProfileEntries> given;
    const std::size_t count = Entries(data, size, given);
    Ranks rank, model;
    NameRanks(given, count, rank);
    Exchanges(rank, count, model);

    std::vector<ProfileEntry> sorted(count);
    for (std::size_t i = 0; i < count; ++i) {
        sorted[i].entryAttributes = given[i].attributes;
        sorted[i].entryName.assign(given[i].name.data(), given[i].name.size());
    }
    SortProfileList(sorted);
    Require(sorted.size() == count, "the sort keeps the number of entries");
    for (std::size_t i = 0; i < count; ++i)
        Require(SameEntry(sorted[i], given[model[i]]),
                "the entries where the exchange procedure leaves them");
    // Every entry kept: each place of the list is where one sorted entry came from.
    std::array<bool, maxProfileEntries> taken{};
    for (std::size_t i = 0; i < count; ++i) {
        Require(!taken[model[i]], "the sort keeps every entry");
        taken[model[i]] = true;
    }
    for (std::size_t i = 1; i < count; ++i)
        Require(CompareBytes(sorted[i].entryName, sorted[i - 1].entryName) >= 0,
                "the names in ascending order");

    for (const ProfileEntry& entry : sorted) {
        const std::string_view name = entry.entryName;
        const std::size_t stem = UpTo(name, '.'), dash = UpTo(name, '-');
        Require(CompareBytes(ProfileStem(entry.entryName), {name.data(), stem}) == 0,
                "the stem is the name up to its first dot");
        Require(CompareBytes(ShownName(entry.entryName),
                             {name.data(), dash < name.size() ? dash : stem}) == 0,
                "the shown name ends at the first dash, else at the first dot");
        Require(IsProfileDirectory(entry) == (entry.entryAttributes == 0x10),
                "a directory of profiles is a plain directory");
    }
}

} // namespace

extern "C" FUZZ_MODEL_CODE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckSort(data, size);
    return 0;
}
