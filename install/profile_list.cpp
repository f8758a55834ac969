// The profile list: read from a directory search, sorted by name.
#include "install/profile_list.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"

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
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

// An entry's place in the list and the key of its name.
struct Place {
    std::uint64_t key;
    std::size_t from;
};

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
    // The exchanges run on the places of the entries, the names compared
    // where they lie; then each entry moves once to where they put it.
    const std::size_t count = list.size();
    std::vector<Place> places(count);
    for (std::size_t i = 0; i < count; ++i)
        places[i] = {NameKey(list[i].entryName), i};
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Place least = places[i]; // what place i holds during the pass
        for (std::size_t j = i + 1; j < count; ++j) {
            const Place other = places[j];
            // std::string compares bytes as unsigned characters, a text
            // that is the start of the other coming first.
            if (least.key > other.key ||
                (least.key == other.key &&
                 list[least.from].entryName > list[other.from].entryName)) {
                places[j] = least;
                least = other;
            }
        }
        places[i] = least;
    }
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = places[i].from;
    // Place i takes the entry from place order[i], one cycle at a time.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        ProfileEntry held = std::move(list[i]);
        std::size_t j = i;
        while (order[j] != i) {
            const std::size_t from = order[j];
            list[j] = std::move(list[from]);
            order[j] = j;
            j = from;
        }
        list[j] = std::move(held);
        order[j] = j;
    }
}

std::string ShownName(const std::string& entryName) {
    if (entryName.find('-') != std::string::npos)
        return UpTo(entryName, '-');
    return UpTo(entryName, '.');
}

std::string ProfileStem(const std::string& entryName) {
    return UpTo(entryName, '.');
}

bool IsProfileDirectory(const ProfileEntry& entry) {
    return entry.entryAttributes == platform::attrDirectory;
}

} // namespace tmbinstall
