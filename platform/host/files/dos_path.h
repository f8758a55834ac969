// DOS paths on the host: the one routine that turns a DOS path into its
// canonical form and finds it in the host directories, and the 8.3 name rules.
//
// A path is taken apart as DOS does it: an optional drive letter and ':',
// components separated by '\' or '/', "." skipped, ".." dropping the
// component before it but never climbing above the drive's root. Each name is
// cut to DOS's 8.3 form (8 characters of name, 3 of extension) and matched
// case-insensitively against the host entries of the directory, where only
// entries whose own names are valid 8.3 names (and that are files or
// directories) exist. Several host entries matching one DOS name (a.txt and
// A.TXT) are one DOS entry: the first in byte order. Host names are UTF-8:
// DOS sees one as its CP850 bytes when CP850 has all its characters (else as
// the raw bytes), and an entry a program makes gets the UTF-8 form of the
// CP850 name it gave.
#pragma once

#include "platform/dos_error.h"
#include "platform/host/support/host_path.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::host {

// A DOS path found on the host.
struct HostPath {
    char drive = 'C';
    std::string root;     // host directory of the drive
    std::string parent;   // host directory that holds the last component
    std::string name;     // host name of the entry, or the name as written when missing
    std::string dosName;  // last component in DOS's form, upper case ("" for the root)
    bool isRoot = false;  // the path is the drive's root itself
    bool exists = false;  // the last component names an entry
    bool badName = false; // the last component is no valid DOS name (error 2)
    bool isLink = false;  // the last component is a symbolic link on the host
    struct stat info {};  // the entry's status when it exists (a link's target)
    std::string HostName() const {
        if (isRoot || parent.empty())
            return root;
        return JoinHostPath(parent, name);
    }
};

// Resolves a DOS path. The parent directories must exist (else 3); the last
// component may be missing (exists false, dosOk). With pattern true the last
// component is a search pattern (wildcards allowed): cut to 8.3 as any name
// (dosName, upper case) and not looked up. Errors: 15 for an unmapped drive,
// 3 for a missing or invalid parent, 2 for an invalid last name or pattern
// (badName set).
platform::DosError ResolveDosPath(std::string_view dosPath, HostPath& path, bool pattern = false);

// ASCII upper case, bytes above 7Fh kept.
std::string UpperName(std::string_view name);
// A host name as DOS sees it: its CP850 bytes when it is UTF-8 whose every
// character CP850 has, else the host's bytes as they stand.
std::string DosFormOfHostName(std::string_view hostName);
// The host name of an entry a program makes: the UTF-8 form of its CP850
// bytes (ASCII as it stands).
std::string HostFormOfDosName(std::string_view dosName);
// True for a name (a host name in its DOS form) that is a DOS 8.3 name as it
// stands.
bool IsDosName(std::string_view name);
// DOS's 11-character form of a name or pattern: name and extension padded
// with blanks to 8 and 3, '*' filling its field with '?'. "." and ".." keep
// their dots.
std::string FcbForm(std::string_view name);
// A pattern in FCB form against a name in FCB form: '?' matches any character
// (a blank too), other characters match case-insensitively.
bool FcbMatch(const std::string& pattern, const std::string& name);

// One visible entry of a host directory.
struct HostEntry {
    std::string hostName;
    std::string dosName; // upper case
    struct stat info {};
};
// The visible entries of a host directory in DOS name order, one per DOS name.
// False when the directory cannot be read.
bool ListDosEntries(const std::string& directory, std::vector<HostEntry>& entries);

// The host's permission bits mean read-only when no write bit is set.
bool HostReadOnly(const struct stat& info);

} // namespace platform::host
