#include "platform/host/files/dos_path.h"

#include "platform/host/files/drive_map.h"
#include "platform/host/files/host_drive.h"
#include "platform/host/files/memory_drive.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::host {
namespace {

using platform::DosError;
using platform::dosOk;

// A path as the program wrote it: drive, whether it starts at the root, and
// the rest, its components not yet taken apart.
struct WrittenPath {
    bool driveGiven = false;
    char drive = 0;
    bool absolute = false;
    std::string_view rest;
};

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The number of separators at the front of text.
std::size_t SeparatorsAtFront(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && IsSeparator(text[count]))
        ++count;
    return count;
}

// Takes the next component off the front of rest; false when none is left.
bool NextPart(std::string_view& rest, std::string_view& part) {
    const std::size_t start = SeparatorsAtFront(rest);
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end]))
        ++end;
    part = std::string_view(rest.data() + start, end - start);
    rest.remove_prefix(end);
    return !part.empty();
}

bool HasWildcards(std::string_view name) {
    for (char c : name)
        if (c == '*' || c == '?')
            return true;
    return false;
}

// One component of a path on the way to the host. The views point into the
// path resolved or into the current place.
struct Component {
    std::string dosName;      // upper case, 8.3 form
    std::string cut;          // the 8.3 cut, where it is not what was written
    std::string_view written; // as the program wrote it (a host name for the current place)
    std::string_view host;    // host name when already known (the current directory)
    bool cutDiffers = false;  // cut holds the 8.3 form
    bool longName = false;    // written is no 8.3 name
    bool bad = false;         // not a valid DOS name
    // As the program wrote it, cut to 8.3.
    std::string_view Written() const { return cutDiffers ? std::string_view(cut) : written; }
    std::string_view LongName() const { return longName ? written : std::string_view{}; }
};

// The components of one path, ".." taking the one before away: the first
// few are held in place, so that a path of the usual depth costs no
// allocation.
class ComponentList {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Component& operator[](std::size_t i) { return i < held ? first_[i] : more_[i - held]; }
    const Component& operator[](std::size_t i) const {
        return i < held ? first_[i] : more_[i - held];
    }
    const Component& back() const { return (*this)[size_ - 1]; }
    // A new component at the end, its fields as a fresh one has them.
    Component& Add() {
        ++size_;
        if (size_ > held)
            return more_.emplace_back();
        Component& added = first_[size_ - 1];
        added.dosName.clear();
        added.cut.clear();
        added.written = added.host = {};
        added.cutDiffers = added.longName = added.bad = false;
        return added;
    }
    void RemoveLast() {
        if (size_ > held)
            more_.pop_back();
        --size_;
    }

  private:
    static constexpr std::size_t held = 4;
    std::array<Component, held> first_;
    std::vector<Component> more_;
    std::size_t size_ = 0;
};

bool Visible(const struct stat& info) {
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

bool IsAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Of the host names given, the first in byte order that is a visible entry.
bool FirstVisible(DriveDirectory& directory, std::vector<std::string> candidates,
                  std::string& hostName, struct stat& info, bool& isLink) {
    std::sort(candidates.begin(), candidates.end());
    for (std::string& candidate : candidates)
        if (directory.Find(candidate, info, isLink) && Visible(info)) {
            hostName = std::move(candidate);
            return true;
        }
    return false;
}

// The host names of a directory that DOS sees under a DOS name (upper
// case); false when the directory cannot be read. An ASCII name without '~'
// is no alias and is only the DOS form of host names of its letters in any
// case, which are ASCII themselves: only those are read, without working out
// the DOS name of every entry.
bool NamesOf(DriveDirectory& directory, const std::string& dosName,
             std::vector<std::string>& candidates) {
    candidates.clear();
    if (IsAscii(dosName) && dosName.find('~') == std::string::npos) {
        if (!directory.ListNamesLike(dosName, candidates))
            return false;
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [](const std::string& name) { return !IsDosName(name); }),
                         candidates.end());
        return true;
    }
    std::vector<std::string> names;
    if (!directory.ListNames(names))
        return false;
    for (const NamedEntry& named : DosNamesOf(names))
        if (named.dosName == dosName)
            candidates.push_back(names[named.index]);
    return true;
}

// Finds the host entry of a DOS name (a name or an alias) in a directory;
// the first in byte order when several match. The upper-case form, when it
// is there, comes first of all the names that differ from it in the case of
// their letters, so it is looked up alone; the directory is read only when
// it is missing.
bool FindHostEntry(DriveDirectory& directory, const std::string& dosName, std::string& hostName,
                   struct stat& info, bool& isLink) {
    if (IsAscii(dosName) && directory.Find(dosName, info, isLink) && Visible(info)) {
        hostName = dosName;
        return true;
    }
    // Only the names are read; only those that match are looked at.
    std::vector<std::string> candidates;
    if (!NamesOf(directory, dosName, candidates))
        return false;
    return FirstVisible(directory, std::move(candidates), hostName, info, isLink);
}

// A long name as a long-name-aware DOS took it: the host entry of exactly
// that name, its letters in any case. Names DOS never sees (".label", the
// host's hidden files) are not found so.
bool FindLongEntry(DriveDirectory& directory, std::string_view written, std::string& hostName,
                   struct stat& info, bool& isLink) {
    if (!TakesAlias(written))
        return false;
    std::string direct = HostFormOfDosName(written);
    if (directory.Find(direct, info, isLink) && Visible(info)) {
        hostName = direct;
        return true;
    }
    std::string wanted = UpperName(written);
    std::vector<std::string> candidates;
    if (IsAscii(wanted)) {
        if (!directory.ListNamesLike(wanted, candidates))
            return false;
        return FirstVisible(directory, std::move(candidates), hostName, info, isLink);
    }
    std::vector<std::string> names;
    if (!directory.ListNames(names))
        return false;
    for (std::string& name : names)
        if (UpperName(DosFormOfHostName(name)) == wanted)
            candidates.push_back(std::move(name));
    return FirstVisible(directory, std::move(candidates), hostName, info, isLink);
}

// A component's entry: by its long name first when it was written as one,
// else by its DOS name.
bool FindComponent(DriveDirectory& directory, const Component& component, std::string& hostName,
                   struct stat& info, bool& isLink) {
    if (!component.host.empty()) {
        hostName = component.host;
        return directory.Find(hostName, info, isLink) && !S_ISLNK(info.st_mode);
    }
    if (component.longName && FindLongEntry(directory, component.written, hostName, info, isLink))
        return true;
    return !component.bad && FindHostEntry(directory, component.dosName, hostName, info, isLink);
}

// Phase 1: the drive, the root and the rest.
WrittenPath SplitDosPath(std::string_view rest) {
    WrittenPath written;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        written.driveGiven = true;
        written.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
    }
    written.absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    written.rest = rest;
    return written;
}

// A written component in its DOS form.
void CutComponent(std::string_view part, bool patternHere, Component& component) {
    component.written = part;
    bool wildcards = patternHere && HasWildcards(part);
    // Without wildcards the cut is the same with them allowed or not,
    // and a DOS name is one its cut leaves as it is.
    bool cutOk = CutToDosName(part, patternHere, component.cut);
    // The cut keeps the bytes in their order: it is what was written when
    // it is as long.
    const bool same = cutOk && component.cut.size() == part.size();
    component.longName = !wildcards && !same;
    if (cutOk) {
        component.cutDiffers = !same;
        component.dosName = UpperName(component.cut);
    } else {
        component.dosName = UpperName(part);
        component.bad = true;
    }
}

// Phase 2: the components from the drive's root, the current directory's
// first for a relative path, "." and ".." applied, each cut to its DOS form.
DosError Components(const WrittenPath& written, const CurrentPlace& place, char drive, bool pattern,
                    ComponentList& components) {
    if (!written.absolute && drive == place.drive) {
        if (place.error != dosOk)
            return place.error;
        for (std::size_t i = 0; i < place.components.size(); ++i) {
            Component& component = components.Add();
            component.dosName = place.dosNames[i];
            component.written = place.components[i];
            component.host = place.components[i];
        }
    }
    std::string_view rest = written.rest;
    std::string_view part;
    while (NextPart(rest, part)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!components.empty())
                components.RemoveLast();
            continue;
        }
        bool last = SeparatorsAtFront(rest) == rest.size();
        CutComponent(part, pattern && last, components.Add());
    }
    // The current directory, given back in the form GetCurrentDirectory
    // gives it, is found again even where its host names are no DOS names.
    // (Its DOS names are upper case: a written name is the same as one when
    // its letters are, in any case.)
    if (written.absolute && drive == place.drive && place.error == dosOk &&
        components.size() >= place.components.size()) {
        bool same = true;
        for (std::size_t i = 0; i < place.components.size() && same; ++i)
            same = SameAsciiLetters(components[i].written, place.dosNames[i]);
        for (std::size_t i = 0; i < place.components.size() && same; ++i) {
            components[i].host = place.components[i];
            components[i].bad = false;
        }
    }
    for (std::size_t i = 0; i + 1 < components.size(); ++i)
        if (components[i].bad && !components[i].longName)
            return platform::dosPathNotFound;
    return dosOk;
}

// Phase 3: the directories down to the one that holds the last component,
// each opened from the one before.
DosError WalkToParent(const ComponentList& components, PathUse use, PathDirectory& directory) {
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        std::string hostName;
        struct stat info {};
        bool isLink = false;
        if (!FindComponent(*directory, components[i], hostName, info, isLink) ||
            !S_ISDIR(info.st_mode))
            return platform::dosPathNotFound;
        if (isLink && use == PathUse::change)
            return platform::dosAccessDenied;
        std::unique_ptr<DriveDirectory> next;
        DosError error = directory->OpenDirectory(hostName, use == PathUse::read, next);
        if (error != dosOk)
            return error == platform::dosAccessDenied && use == PathUse::change
                       ? error
                       : platform::dosPathNotFound;
        directory.Owned() = std::move(next);
    }
    return dosOk;
}

// Phase 4: the last component in the directory that holds it.
DosError FindLast(const Component& last, bool pattern, HostPath& path) {
    path.dosName = last.dosName;
    // A pattern is not looked up, save a long name without wildcards, which
    // finds its entry as a long-name-aware DOS did. An entry found gives
    // its host name to path.
    const bool found =
        pattern ? last.longName && FindLongEntry(*path.directory, last.written, path.name,
                                                 path.info, path.isLink)
                : FindComponent(*path.directory, last, path.name, path.info, path.isLink);
    if (found) {
        path.exists = true;
        return dosOk;
    }
    // None: the name as written.
    path.name = last.host.empty() ? HostFormOfDosName(last.Written()) : std::string(last.host);
    if (last.bad) {
        path.badName = true;
        return platform::dosFileNotFound;
    }
    return dosOk;
}

} // namespace

bool ListDosEntries(DriveDirectory& directory, std::vector<HostEntry>& entries) {
    return ListMatchingEntries(directory, std::string(11, '?'), entries);
}

bool ListMatchingEntries(DriveDirectory& directory, const std::string& patternFcb,
                         std::vector<HostEntry>& entries) {
    entries.clear();
    std::vector<std::string> names;
    if (!directory.ListNames(names))
        return false;
    // The pattern looks at DOS names only: the entries it leaves out are
    // never looked at.
    for (NamedEntry& named : DosNamesOf(names))
        if (FcbMatch(patternFcb, FcbForm(named.dosName)))
            entries.push_back(HostEntry{std::move(names[named.index]), std::move(named.dosName)});
    std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
        return a.dosName != b.dosName ? a.dosName < b.dosName : a.hostName < b.hostName;
    });
    // Of the host entries of one DOS name, the first in byte order that is
    // visible.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (kept > 0 && entries[kept - 1].dosName == entries[i].dosName)
            continue;
        HostEntry& entry = entries[i];
        if (!directory.Find(entry.hostName, entry.info, entry.isLink) || !Visible(entry.info))
            continue;
        if (kept != i)
            entries[kept] = std::move(entry);
        ++kept;
    }
    entries.resize(kept);
    return true;
}

DosError FindDosEntry(DriveDirectory& directory, const std::string& dosName, HostEntry& entry) {
    // The upper-case form comes first of its names in byte order.
    if (IsAscii(dosName) && directory.Find(dosName, entry.info, entry.isLink) &&
        Visible(entry.info)) {
        if (!directory.Readable())
            return platform::dosPathNotFound;
        entry.hostName = dosName;
        entry.dosName = dosName;
        return dosOk;
    }
    std::vector<std::string> candidates;
    if (!NamesOf(directory, dosName, candidates))
        return platform::dosPathNotFound;
    if (!FirstVisible(directory, std::move(candidates), entry.hostName, entry.info, entry.isLink))
        return platform::dosFileNotFound;
    entry.dosName = dosName;
    return dosOk;
}

bool ListDosEntries(const std::string& hostDirectory, std::vector<HostEntry>& entries) {
    entries.clear();
    std::unique_ptr<DriveDirectory> directory;
    return OpenHostRoot(hostDirectory, directory) == dosOk && ListDosEntries(*directory, entries);
}

DosError ResolveExisting(std::string_view dosPath, HostPath& found, PathUse use) {
    DosError error = ResolveDosPath(dosPath, found, false, use);
    if (error != dosOk)
        return error;
    return found.exists ? dosOk : platform::dosFileNotFound;
}

DosError ResolveNew(std::string_view dosPath, HostPath& found) {
    DosError error = ResolveDosPath(dosPath, found, false, PathUse::change);
    if (error == platform::dosFileNotFound && found.badName)
        return platform::dosPathNotFound;
    return error;
}

bool HostReadOnly(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool WriteProtected(DriveDirectory& directory) {
    struct stat info {};
    return directory.Status(info) && HostReadOnly(info);
}

DosError ResolveDosPath(std::string_view dosPath, HostPath& path, bool pattern, PathUse use) {
    path = HostPath{};
    if (dosPath.empty())
        return platform::dosPathNotFound;

    WrittenPath written = SplitDosPath(dosPath);
    // A drive in memory never holds a current directory below its root: a
    // path that names one is resolved from its root, with no look at the
    // host.
    static const CurrentPlace nowhere = [] {
        CurrentPlace none;
        none.drive = 0;
        return none;
    }();
    // An absolute path on a drive the setting maps to a host directory names
    // the same place wherever the host's current directory is: the current
    // place is not looked at either.
    std::shared_ptr<MemoryDrive> memory =
        written.driveGiven ? MemoryDriveOf(written.drive) : nullptr;
    std::string mappedRoot;
    if (!memory && written.driveGiven && written.absolute)
        mappedRoot = DriveRootName(written.drive, nowhere);
    const CurrentPlace& place = memory || !mappedRoot.empty() ? nowhere : CurrentLocation();
    char drive = written.driveGiven ? written.drive : place.drive;
    if (!written.driveGiven)
        memory = MemoryDriveOf(drive);
    path.drive = drive;
    path.root = memory                ? MemoryRootName(drive)
                : !mappedRoot.empty() ? std::move(mappedRoot)
                                      : DriveRootName(drive, place);
    if (path.root.empty())
        return drive == place.drive && place.error != dosOk ? place.error
                                                            : platform::dosInvalidDrive;

    ComponentList components;
    DosError error = Components(written, place, drive, pattern, components);
    if (error != dosOk)
        return error;

    // A memory drive's root is the one it keeps open.
    if (memory)
        path.directory.Keep(std::shared_ptr<DriveDirectory>(memory, &memory->KeptRoot(drive)));
    error = memory ? dosOk : OpenHostRoot(path.root, path.directory.Owned());
    if (error != dosOk)
        return platform::dosPathNotFound;
    if (components.empty()) {
        path.isRoot = true;
        path.inRoot = true;
        path.exists = path.directory->Status(path.info);
        path.parent = path.root;
        return pattern ? platform::dosPathNotFound : dosOk;
    }
    path.inRoot = components.size() == 1;
    error = WalkToParent(components, use, path.directory);
    if (error != dosOk)
        return error;
    path.parent = path.directory->HostPath();
    if (path.parent.size() > 1 && path.parent.back() == '/')
        path.parent.pop_back();
    return FindLast(components.back(), pattern, path);
}

} // namespace platform::host
