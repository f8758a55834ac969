// DOS paths on a drive: the one routine that turns a DOS path into its
// canonical form and finds it on the drive, and the visible entries of a
// directory.
//
// A path is taken apart as DOS does it: an optional drive letter and ':',
// components separated by '\' or '/', "." skipped, ".." dropping the
// component before it but never climbing above the drive's root. Each name is
// cut to DOS's 8.3 form (8 characters of name, 3 of extension) and matched
// case-insensitively against the entries of the directory, where only
// entries whose own names are valid 8.3 names (and that are files or
// directories) exist. Several host entries matching one DOS name (a.txt and
// A.TXT) are one DOS entry: the first in byte order. Host names are UTF-8:
// DOS sees one as its CP850 bytes when CP850 has all its characters (else as
// the raw bytes), and an entry a program makes gets the UTF-8 form of the
// CP850 name it gave.
//
// The directories on the way are opened one by one from the drive's root.
// A path resolved for a change never passes through a link (a link on the
// way is 5), and the change is made in the directory so opened; a path
// resolved for reading follows links.
#pragma once

#include "platform/dos_error.h"
#include "platform/host/files/dos_names.h"
#include "platform/host/files/drive.h"
#include "platform/host/support/host_path.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::host {

// What a path is resolved for.
enum class PathUse {
    read,  // links inside the drive are followed
    change // no link is followed below the drive's root
};

// The open directory that holds a path's last component: one opened for
// the path, or the root a memory drive keeps open (shared with the drive,
// which it keeps while the path holds it).
class PathDirectory {
  public:
    DriveDirectory* get() const { return owned_ ? owned_.get() : kept_.get(); }
    DriveDirectory* operator->() const { return get(); }
    DriveDirectory& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Where a directory opened for the path goes, in place of the one before.
    std::unique_ptr<DriveDirectory>& Owned() { return owned_; }
    void Keep(std::shared_ptr<DriveDirectory> kept) {
        owned_.reset();
        kept_ = std::move(kept);
    }

  private:
    std::unique_ptr<DriveDirectory> owned_;
    std::shared_ptr<DriveDirectory> kept_;
};

// A DOS path found on a drive.
struct HostPath {
    char drive = 'C';
    std::string root;     // host directory of the drive
    std::string parent;   // host directory that holds the last component
    std::string name;     // host name of the entry, or the name as written when missing
    std::string dosName;  // last component in DOS's form, upper case ("" for the root)
    bool isRoot = false;  // the path is the drive's root itself
    bool inRoot = false;  // the last component is in the drive's root
    bool exists = false;  // the last component names an entry
    bool badName = false; // the last component is no valid DOS name (error 2)
    bool isLink = false;  // the last component is a symbolic link on the host
    struct stat info {};  // the entry's status when it exists (a link's target)
    // The open directory that holds the last component (the root itself for
    // the root); every change to the entry is made through it.
    PathDirectory directory;
    std::string HostName() const {
        if (isRoot || parent.empty())
            return root;
        return JoinHostPath(parent, name);
    }
};

// Resolves a DOS path. The parent directories must exist (else 3); the last
// component may be missing (exists false, dosOk). With pattern true the last
// component is a search pattern (wildcards allowed): cut to 8.3 as any name
// (dosName, upper case) and not looked up, save a long name without
// wildcards that names an entry (exists set, name its host name). Errors: 15 for an unmapped drive,
// 3 for a missing or invalid parent, 2 for an invalid last name or pattern
// (badName set), 5 for a link on the way of a change.
platform::DosError ResolveDosPath(std::string_view dosPath, HostPath& path, bool pattern = false,
                                  PathUse use = PathUse::read);

// Resolves a path that must name an existing entry (else 2).
platform::DosError ResolveExisting(std::string_view dosPath, HostPath& found, PathUse use);
// Resolves a path where an entry is to be made, for a change: an invalid
// name there is a path that cannot be (3).
platform::DosError ResolveNew(std::string_view dosPath, HostPath& found);

// One visible entry of a directory.
struct HostEntry {
    std::string hostName;
    std::string dosName; // upper case: its 8.3 name, or its alias
    struct stat info {};
    bool isLink = false;
};
// The visible entries of a directory in DOS name order, one per DOS name:
// those with 8.3 names, and those with long names under their aliases.
// False when the directory cannot be read.
bool ListDosEntries(DriveDirectory& directory, std::vector<HostEntry>& entries);
bool ListDosEntries(const std::string& hostDirectory, std::vector<HostEntry>& entries);
// The same entries, those whose DOS names match a pattern in FCB form only;
// the others are not looked at.
bool ListMatchingEntries(DriveDirectory& directory, const std::string& patternFcb,
                         std::vector<HostEntry>& entries);
// The one entry ListDosEntries gives for a DOS name (upper case, no
// wildcards), found without listing the directory where the name is there
// in upper case: 2 when there is none, 3 when the directory cannot be read.
platform::DosError FindDosEntry(DriveDirectory& directory, const std::string& dosName,
                                HostEntry& entry);

// The host's permission bits mean read-only when no write bit is set.
bool HostReadOnly(const struct stat& info);
// A directory without write bits is write-protected: nothing is made,
// renamed or deleted in it.
bool WriteProtected(DriveDirectory& directory);

} // namespace platform::host
