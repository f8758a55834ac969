// The profiles that match a program's argument.
#include "profile/profile_names.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"

namespace {

// The drive and directory that lead the argument: everything up to its last
// "\", "/" or ":" ("" when there is none).
std::string DirectoryPart(const std::string& argument) {
    const std::size_t last = argument.find_last_of("\\/:");
    return last == std::string::npos ? std::string() : argument.substr(0, last + 1);
}

} // namespace

ProfileNameList CollectProfileNames(const std::string& argument, std::uint32_t size) {
    ProfileNameList list;
    list.directory = DirectoryPart(argument);
    platform::SearchRec search;
    // Any answer but dosOk ends the search: no more files, a missing
    // directory or drive all leave the list as it is.
    platform::DosError answer =
        platform::FindFirst(argument + ".PFL", platform::attrArchive, search);
    while (answer == platform::dosOk && list.names.size() < maxProfileNames) {
        const platform::DirEntry& entry = search.entry;
        if (entry.size == size && (entry.attributes & platform::attrDirectory) == 0)
            list.names.push_back(entry.name.substr(0, entry.name.find('.')));
        answer = platform::FindNext(search);
    }
    return list;
}
