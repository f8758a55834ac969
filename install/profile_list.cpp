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
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            // std::string compares bytes as unsigned characters, a text
            // that is the start of the other coming first.
            if (list[i].entryName > list[j].entryName)
                std::swap(list[i], list[j]);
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
