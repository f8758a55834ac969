// A drive as the DOS rules see it: open directories whose entries are looked
// up by their exact names, listed, opened, made, renamed and removed, and the
// open files of the drive. The DOS rules (8.3 names, wildcards, attributes,
// the errors) are above this interface and the same for every drive; below
// it are the host-directory drive (host_drive.cpp) and the memory drive
// (memory_drive.cpp).
//
// Entries are described by a host status record (struct stat): the kind of
// entry, its permission bits (no write bit: read-only), size, time and
// identity (st_dev, st_ino). A name that is a link is described by what it
// points at, with isLink set.
#pragma once

#include "platform/dos_error.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::host {

enum class FileAccess { read, write, readWrite };
enum class FileOpening {
    existing, // the entry must be there
    truncate, // the entry must be there; emptied
    // Made with the mode given when missing; emptied when another program
    // made it since it was looked up (two installers at once).
    createOrTruncate
};

// An open file of a drive. Positions are given with every read and write.
class DriveFile {
  public:
    virtual ~DriveFile() = default;
    virtual platform::DosError ReadAt(std::uint64_t position, void* buffer, std::uint32_t count,
                                      std::uint32_t& got) = 0;
    virtual platform::DosError WriteAt(std::uint64_t position, const void* buffer,
                                       std::uint32_t count) = 0;
    virtual platform::DosError Status(struct stat& info) = 0;
    // The file's identity on its drive (st_dev, st_ino), as it was opened.
    virtual void Identity(dev_t& device, ino_t& inode) const = 0;
    // Puts the file's bytes on the disk.
    virtual platform::DosError Flush() = 0;
    // True when writes up to end can be held back and written later without
    // a failure for want of room (the drive has plenty, and the host lets
    // the file grow that far).
    virtual bool RoomFor(std::uint64_t end) = 0;
    // A written file gets its archive bit back, where the bits are kept.
    virtual void MarkArchive() = 0;
    // The host descriptor, for the disk cache; -1 when the file has none.
    virtual int Descriptor() const = 0;
    // Closes the file; the error of a close that failed.
    virtual platform::DosError Close() = 0;
};

// One entry of a directory listing.
struct DriveEntry {
    std::string name; // the host name
    struct stat info {};
    bool isLink = false;
};

// Two names that are the same but for the case of their ASCII letters.
inline bool SameAsciiLetters(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// An open directory of a drive. Names are entries of this directory exactly
// as the drive holds them (no case folding, no path).
class DriveDirectory {
  public:
    virtual ~DriveDirectory() = default;
    // The host path of the directory, as it was reached ("" where it has
    // none).
    virtual const std::string& HostPath() const = 0;
    virtual bool Status(struct stat& info) = 0;
    // Every entry but "." and ".."; links to nothing and entries that are
    // neither files nor directories included (the rules above leave them
    // out). False when the directory cannot be read.
    virtual bool List(std::vector<DriveEntry>& entries) = 0;
    // The same names without their status (cheaper: nothing but the
    // directory is read).
    virtual bool ListNames(std::vector<std::string>& names) = 0;
    // The names that are the letters given in any ASCII case (cheaper than
    // ListNames: no other name is kept). False when the directory cannot be
    // read.
    virtual bool ListNamesLike(std::string_view letters, std::vector<std::string>& names) = 0;
    // True when the directory can be listed (List would not fail).
    virtual bool Readable() = 0;
    // The entry of that exact name; false when there is none.
    virtual bool Find(const std::string& name, struct stat& info, bool& isLink) = 0;
    // Opens a directory entry. Without followLink a link is refused (5).
    virtual platform::DosError OpenDirectory(const std::string& name, bool followLink,
                                             std::unique_ptr<DriveDirectory>& directory) = 0;
    // Opens or makes a file. A link is followed only for reading.
    virtual platform::DosError OpenFile(const std::string& name, FileAccess access,
                                        FileOpening opening, mode_t mode,
                                        std::unique_ptr<DriveFile>& file) = 0;
    // Renames an entry into another directory of the same drive; without
    // replace, a name taken is refused (5). A link moves as itself.
    virtual platform::DosError Rename(const std::string& name, DriveDirectory& to,
                                      const std::string& newName, bool replace) = 0;
    virtual platform::DosError Unlink(const std::string& name) = 0;
    virtual platform::DosError MakeDirectory(const std::string& name) = 0;
    // Times and attributes of an entry that is no link (a link is 5).
    virtual platform::DosError SetTime(const std::string& name, time_t modified) = 0;
    virtual std::uint8_t Attributes(const std::string& name, const struct stat& info) = 0;
    virtual platform::DosError SetAttributes(const std::string& name, std::uint8_t attributes) = 0;
    // Puts the directory's entries on the disk (best effort).
    virtual void Flush() = 0;
    // The drive's volume label, when this is its root and it has one.
    virtual bool Label(std::string& label, time_t& modified) = 0;
};

} // namespace platform::host
