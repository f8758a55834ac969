// The installer's list of profiles from any names and attributes: the sort
// leaves the entries a plain copy of its exchange procedure leaves, which are
// a permutation of them in ascending byte order of the names; and the shown
// name and the stem of each are the beginnings the installer cuts.
#include "fuzz/support/fuzz_support.h"
#include "install/profile_list.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tmbinstall;

namespace {

using fuzzsupport::Require;

bool SameEntry(const ProfileEntry& a, const ProfileEntry& b) {
    return a.entryName == b.entryName && a.entryAttributes == b.entryAttributes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Entries: an attribute byte, then the name up to a NUL (at most 84).
    std::vector<ProfileEntry> list;
    for (std::size_t at = 0; at < size && list.size() < maxProfileEntries;) {
        ProfileEntry entry;
        entry.entryAttributes = data[at++];
        while (at < size && data[at] != 0)
            entry.entryName += static_cast<char>(data[at++]);
        ++at;
        list.push_back(entry);
    }

    // The exchange procedure run on the places of the entries: model[i] is
    // the place in list of the entry it leaves at i.
    // Bytes compared as unsigned characters, and when one name is the
    // beginning of the other, the shorter first: std::string's own order
    // (its character traits compare unsigned bytes).
    const auto byteBefore = [](const std::string& a, const std::string& b) { return a < b; };
    std::vector<std::size_t> model(list.size());
    for (std::size_t i = 0; i < model.size(); ++i)
        model[i] = i;
    for (std::size_t i = 0; i + 1 < model.size(); ++i)
        for (std::size_t j = i + 1; j < model.size(); ++j)
            if (byteBefore(list[model[j]].entryName, list[model[i]].entryName))
                std::swap(model[i], model[j]);

    std::vector<ProfileEntry> sorted = list;
    SortProfileList(sorted);
    Require(sorted.size() == model.size() &&
                std::equal(sorted.begin(), sorted.end(), model.begin(),
                           [&](const ProfileEntry& entry, std::size_t place) {
                               return SameEntry(entry, list[place]);
                           }),
            "the entries where the exchange procedure leaves them");
    // Every entry kept: both in one order (names, then attributes) are the same.
    const auto byNameAndAttributes = [](const ProfileEntry* a, const ProfileEntry* b) {
        return a->entryName != b->entryName ? a->entryName < b->entryName
                                            : a->entryAttributes < b->entryAttributes;
    };
    std::vector<const ProfileEntry*> kept, given;
    for (std::size_t i = 0; i < list.size(); ++i) {
        kept.push_back(&sorted[i]);
        given.push_back(&list[i]);
    }
    std::sort(kept.begin(), kept.end(), byNameAndAttributes);
    std::sort(given.begin(), given.end(), byNameAndAttributes);
    Require(
        std::equal(kept.begin(), kept.end(), given.begin(), given.end(),
                   [](const ProfileEntry* a, const ProfileEntry* b) { return SameEntry(*a, *b); }),
        "the sort keeps every entry");
    for (std::size_t i = 1; i < sorted.size(); ++i)
        Require(!(sorted[i].entryName < sorted[i - 1].entryName), "the names in ascending order");

    for (const ProfileEntry& entry : list) {
        const std::string& name = entry.entryName;
        const std::string stem = name.substr(0, name.find('.'));
        Require(ProfileStem(name) == stem, "the stem is the name up to its first dot");
        const std::size_t dash = name.find('-');
        Require(ShownName(name) == (dash != std::string::npos ? name.substr(0, dash) : stem),
                "the shown name ends at the first dash, else at the first dot");
        Require(IsProfileDirectory(entry) == (entry.entryAttributes == 0x10),
                "a directory of profiles is a plain directory");
    }
    return 0;
}
