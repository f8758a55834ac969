// Directory search as DOS does it: all the matching entries are taken at
// FindFirst, in DOS name order, and handed out one by one. A name without
// wildcards is looked up alone, and a pattern looks only at the entries
// whose DOS names it matches.
#include "platform/dos_search.h"

#include "platform/dos_files.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/file_attributes.h"

#include <sys/stat.h>

namespace platform {
namespace {

std::uint32_t DosSize(const struct stat& info) {
    if (S_ISDIR(info.st_mode) || info.st_size < 0)
        return 0;
    return info.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(info.st_size);
}

// Ordinary files always match; hidden, system and directory entries only when
// their bit is in the mask.
bool MaskAllows(std::uint8_t attributes, std::uint8_t attrMask) {
    std::uint8_t special = attributes & (attrHidden | attrSystem | attrDirectory);
    return (special & ~attrMask) == 0;
}

void AddLabel(const host::HostPath& path, const std::string& patternFcb,
              std::vector<DirEntry>& found) {
    if (!path.inRoot)
        return;
    std::string label;
    time_t modified = 0;
    if (!path.directory->Label(label, modified))
        return;
    std::string fcb = label + std::string(11 - label.size(), ' ');
    if (!host::FcbMatch(patternFcb, fcb))
        return;
    found.push_back(
        DirEntry{host::LabelEntryName(label), attrVolumeLabel, host::DosDateTime(modified), 0});
}

// "." is the directory searched, ".." the one that holds it.
void AddDotEntry(const std::string& name, host::DriveDirectory& directory,
                 const std::string& patternFcb, std::vector<DirEntry>& found) {
    struct stat info {};
    bool isLink = false;
    if (!host::FcbMatch(patternFcb, host::FcbForm(name)) || !directory.Find(name, info, isLink))
        return;
    found.push_back(DirEntry{name, attrDirectory, host::DosDateTime(info.st_mtime), 0});
}

} // namespace

DosError FindFirst(const std::string& pattern, std::uint8_t attrMask, SearchRec& search) {
    search = SearchRec{};
    host::HostPath path;
    DosError error = host::ResolveDosPath(pattern, path, true);
    // A pattern that is no DOS name matches nothing, as opening it finds
    // nothing.
    if (error == dosFileNotFound && path.badName)
        return dosNoMoreFiles;
    if (error != dosOk)
        return error;
    std::string patternFcb = host::FcbForm(path.dosName);
    // The entries the pattern can match: a name without wildcards is looked
    // up alone, a pattern lists only the entries whose names it matches.
    std::vector<host::HostEntry> entries;
    if (path.exists) {
        if (!host::ListDosEntries(*path.directory, entries))
            return dosPathNotFound;
    } else if (attrMask == attrVolumeLabel) {
        if (!path.directory->Readable())
            return dosPathNotFound;
    } else if (path.dosName.find_first_of("*?") == std::string::npos) {
        host::HostEntry entry;
        error = host::FindDosEntry(*path.directory, path.dosName, entry);
        if (error == dosPathNotFound)
            return error;
        if (error == dosOk)
            entries.push_back(std::move(entry));
    } else if (!host::ListMatchingEntries(*path.directory, patternFcb, entries)) {
        return dosPathNotFound;
    }

    std::vector<DirEntry> found;
    if ((attrMask & attrVolumeLabel) && !path.exists)
        AddLabel(path, patternFcb, found);
    if (attrMask != attrVolumeLabel) {
        if ((attrMask & attrDirectory) && !path.inRoot && !path.exists) {
            AddDotEntry(".", *path.directory, patternFcb, found);
            AddDotEntry("..", *path.directory, patternFcb, found);
        }
        for (const host::HostEntry& entry : entries) {
            // A long name written as it is finds its own entry alone.
            if (path.exists && entry.hostName != path.name)
                continue;
            std::uint8_t attributes = path.directory->Attributes(entry.hostName, entry.info);
            if (!MaskAllows(attributes, attrMask))
                continue;
            found.push_back(DirEntry{entry.dosName, attributes,
                                     host::DosDateTime(entry.info.st_mtime), DosSize(entry.info)});
        }
    }
    if (found.empty())
        return dosNoMoreFiles;
    search.entry = found.front();
    search.rest.assign(found.begin() + 1, found.end());
    search.next = 0;
    return dosOk;
}

DosError FindNext(SearchRec& search) {
    if (search.next >= search.rest.size())
        return dosNoMoreFiles;
    search.entry = search.rest[search.next++];
    return dosOk;
}

} // namespace platform
