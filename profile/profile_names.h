// The list of profiles that match a program's argument, shared by the report
// tool and the converter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t maxProfileNames = 200;

struct ProfileNameList {
    // The argument's directory part ("" or e.g. "A:\ANNEXE\"), kept so that
    // profiles found there are loaded from and written to the same place.
    std::string directory;
    // Base names (the part before the first ".") of the entries of exactly
    // the wanted size, in directory order, at most maxProfileNames.
    std::vector<std::string> names;
};

// Searches for argument + ".PFL" with the search attribute archive (20h) and
// keeps the entries of exactly `size` bytes. The search stops once the list
// is full; any search answer other than success ends it (a missing directory
// gives an empty list).
ProfileNameList CollectProfileNames(const std::string& argument, std::uint32_t size);
