// The profiles and dictionaries of the first diskette: the list of the
// entries of \annexe that match *.pfl, their shown names and the groups of
// files that go with each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tmbinstall {

struct ProfileEntry {
    std::string entryName;            // a file or directory of \annexe, 8.3
    std::uint8_t entryAttributes = 0; // as the search gives them; 10h: a directory
};

// Room of the list: the chooser's grid of 7 columns of 12.
inline constexpr std::size_t maxProfileEntries = 84;
inline constexpr int gridRows = 12;

// The entries matching pattern (files and directories), in the search's
// order, at most maxProfileEntries.
std::vector<ProfileEntry> ReadProfileList(const std::string& pattern);
// Ascending byte order of the names (a proper beginning first), the entries
// of one name where the exchange of every pair out of order leaves them.
void SortProfileList(std::vector<ProfileEntry>& list);
// The name the grid shows: up to the first "-", else up to the first ".".
std::string ShownName(const std::string& entryName);
// The stem: the name up to its first ".".
std::string ProfileStem(const std::string& entryName);
// True for an entry that is a directory of profile files.
bool IsProfileDirectory(const ProfileEntry& entry);

} // namespace tmbinstall
