// The profile list: read from a directory search, sorted by name.
#include "install/profile_list.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tmbinstall {

namespace {

constexpr std::uint8_t filesAndDirectories = platform::attrDirectory | platform::attrArchive;

std::string UpTo(const std::string& text, char mark) {
    return text.substr(0, text.find(mark));
}

// The first eight bytes of a name, zeros past its end, the first byte the
// most significant: where the keys of two names differ, they are in the order
// of the names (a proper beginning first), so that only equal keys need the
// names themselves.
std::uint64_t NameKey(const std::string& name) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), 8));
    std::uint64_t key = 0;
    for (const unsigned char byte : bytes)
        key = key << 8 | byte;
    return key;
}

// An entry's place in the list and the key of its name.
struct Place {
    std::uint64_t key;
    std::size_t from;
};
using Places = std::vector<Place>;

// Places held as bits, one a place.
using PlaceSet = std::vector<std::uint64_t>;

void Add(PlaceSet& set, std::size_t place) {
    set[place / 64] |= std::uint64_t{1} << place % 64;
}

// How many places of the set are before place.
std::size_t CountBefore(const PlaceSet& set, std::size_t place) {
    std::size_t count = 0;
    for (std::size_t word = 0; word < place / 64; ++word)
        count += static_cast<std::size_t>(std::popcount(set[word]));
    const std::uint64_t below = (std::uint64_t{1} << place % 64) - 1;
    return count + static_cast<std::size_t>(std::popcount(set[place / 64] & below));
}

// order[start, end): the places of the entries of one name, in the order of
// the places, every entry of a lower name before start and its place in
// lower. Leaves them in the order the exchanges leave them: the lower names
// between the m-th entry and the next turn the first m by one; those after
// the last turn them all. The entries held so far make a ring, each turn
// moving its first one on.
void SettleName(Places& order, std::size_t start, std::size_t end, const PlaceSet& lower) {
    const std::size_t count = end - start;
    std::vector<std::size_t> next(count); // the ring: the entry after each
    std::size_t first = 0, last = 0;
    const auto turn = [&](std::size_t steps) {
        for (; steps > 0; --steps) {
            last = first;
            first = next[first];
        }
    };
    std::size_t lowerBefore = CountBefore(lower, order[start].from);
    for (std::size_t held = 1; held < count; ++held) {
        const std::size_t lowerHere = CountBefore(lower, order[start + held].from);
        turn((lowerHere - lowerBefore) % held);
        next[last] = held;
        next[held] = first;
        last = held;
        lowerBefore = lowerHere;
    }
    turn((start - lowerBefore) % count);
    std::vector<std::size_t> from(count);
    for (std::size_t k = 0; k < count; ++k)
        from[k] = order[start + k].from;
    for (std::size_t k = start; k < end; ++k, first = next[first])
        order[k].from = from[first];
}

// order[start, end): places whose names have the same key, in the order of
// the places. Puts them in the order of their names (equal ones in the order
// of their places), each name settled, and adds them to lower.
void SettleKey(const std::vector<ProfileEntry>& list, Places& order, std::size_t start,
               std::size_t end, PlaceSet& lower) {
    const auto name = [&](std::size_t k) -> const std::string& {
        return list[order[k].from].entryName;
    };
    // With equal keys, names of up to eight bytes are equal when their
    // lengths are.
    const auto sameName = [](const std::string& x, const std::string& y) {
        return x.size() == y.size() && (x.size() <= 8 || x == y);
    };
    // Mostly one name: then they are in order already.
    std::size_t k = start + 1;
    for (const std::string& first = name(start); k < end && sameName(name(k), first);)
        ++k;
    if (k == end) {
        SettleName(order, start, end, lower);
        for (k = start; k < end; ++k)
            Add(lower, order[k].from);
        return;
    }
    // Else each goes after the last name not above its own.
    for (; k < end; ++k) {
        const Place place = order[k];
        const std::string& own = list[place.from].entryName;
        std::size_t low = start, high = k;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (own < name(middle))
                high = middle;
            else
                low = middle + 1;
        }
        std::move_backward(order.begin() + static_cast<std::ptrdiff_t>(low),
                           order.begin() + static_cast<std::ptrdiff_t>(k),
                           order.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        order[low] = place;
    }
    for (std::size_t first = start; first < end;) {
        std::size_t next = first + 1;
        for (const std::string& firstName = name(first);
             next < end && sameName(name(next), firstName);)
            ++next;
        if (next - first > 1)
            SettleName(order, first, next, lower);
        for (std::size_t done = first; done < next; ++done)
            Add(lower, order[done].from);
        first = next;
    }
}

} // namespace

std::vector<ProfileEntry> ReadProfileList(const std::string& pattern) {
    std::vector<ProfileEntry> list;
    platform::SearchRec search;
    for (platform::DosError found = platform::FindFirst(pattern, filesAndDirectories, search);
         found == platform::dosOk && list.size() < maxProfileEntries;
         found = platform::FindNext(search))
        list.push_back({search.entry.name, search.entry.attributes});
    return list;
}

void SortProfileList(std::vector<ProfileEntry>& list) {
    // The exchanges leave the names ascending; what they decide is the order
    // of the entries of one name. Pass i exchanges the entry at i with each
    // later one lower than it, so the entries it moves are those lower than
    // every one before them, each going to the place of the next, the lowest
    // to i. An entry of a name moves only when no entry of that name or a
    // lower one is before it, to the place of the first lower name. So the
    // entries of a name keep their order among themselves but for one turn
    // for each lower name, which takes the first of those before that lower
    // name to the last of them.
    const std::size_t count = list.size();
    // order: the places by key, equal keys in the order of the places; each
    // one goes after the last not above it.
    Places order(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = NameKey(list[i].entryName);
        std::size_t low = 0, high = i;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (order[middle].key <= key)
                low = middle + 1;
            else
                high = middle;
        }
        std::move_backward(order.begin() + static_cast<std::ptrdiff_t>(low),
                           order.begin() + static_cast<std::ptrdiff_t>(i),
                           order.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        order[low] = {key, i};
    }
    // Then by name where keys are equal, each name settled: order[k] is the
    // place of the entry the exchanges leave at k.
    PlaceSet lower((count + 63) / 64); // the places of the names done
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && order[end].key == order[start].key)
            ++end;
        if (end - start > 1)
            SettleKey(list, order, start, end, lower);
        else
            Add(lower, order[start].from);
        start = end;
    }

    // Place i takes the entry from place order[i], one cycle at a time.
    for (std::size_t i = 0; i < count; ++i) {
        if (order[i].from == i)
            continue;
        ProfileEntry held = std::move(list[i]);
        std::size_t j = i;
        while (order[j].from != i) {
            const std::size_t from = order[j].from;
            list[j] = std::move(list[from]);
            order[j].from = j;
            j = from;
        }
        list[j] = std::move(held);
        order[j].from = j;
    }
}

std::string ShownName(const std::string& entryName) {
    const std::size_t dash = entryName.find('-');
    return entryName.substr(0, dash != std::string::npos ? dash : entryName.find('.'));
}

std::string ProfileStem(const std::string& entryName) {
    return UpTo(entryName, '.');
}

bool IsProfileDirectory(const ProfileEntry& entry) {
    return entry.entryAttributes == platform::attrDirectory;
}

} // namespace tmbinstall
