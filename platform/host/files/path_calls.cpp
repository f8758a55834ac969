// The DOS calls on paths: rename, delete, make directory, times, attributes,
// the current drive and directory. DOS has no links: every change is made in
// a directory reached with no link followed below the drive's root (a link
// on the way is 5), and a name that is a link can be renamed and deleted
// (the link itself) but is never given times or attributes (5).
#include "platform/dos_files.h"

#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/file_attributes.h"
#include "platform/host/files/open_files.h"

#include <memory>

namespace platform {
namespace {

// Resolves a path for a call that changes the entry (rename, delete, times):
// what the open files hold back goes out first, so that nothing written back
// later undoes or follows the change.
DosError ResolveForChange(const std::string& path, host::HostPath& found) {
    DosError error = host::WriteBackOpenFiles();
    if (error != dosOk)
        return error;
    return host::ResolveExisting(path, found, host::PathUse::change);
}

// Puts a file's bytes on the disk, so that a name it takes by a rename never
// stands for an empty or partial file after a power cut; a flush that fails
// is 101.
DosError FlushToDisk(const host::HostPath& found) {
    std::unique_ptr<host::DriveFile> file;
    DosError error = found.directory->OpenFile(found.name, host::FileAccess::read,
                                               host::FileOpening::existing, 0, file);
    if (error != dosOk)
        return error;
    error = file->Flush();
    DosError closed = file->Close();
    return error != dosOk ? error : closed;
}

// A rename; with replace, onto an existing plain file too, which it replaces
// in one step (the name stands for the old file or the new one throughout).
DosError RenameEntry(const std::string& oldPath, const std::string& newPath, bool replace) {
    host::HostPath from;
    DosError error = ResolveForChange(oldPath, from);
    if (error != dosOk)
        return error;
    host::HostPath to;
    error = host::ResolveNew(newPath, to);
    if (error != dosOk)
        return error;
    if (from.drive != to.drive)
        return dosNotSameDevice;
    if (from.isRoot || to.isRoot)
        return dosAccessDenied;
    // A link is the same entry only as the same host name (its target may be
    // the file renamed).
    bool sameEntry = to.exists && to.parent == from.parent &&
                     (from.isLink || to.isLink ? to.name == from.name
                                               : to.info.st_dev == from.info.st_dev &&
                                                     to.info.st_ino == from.info.st_ino);
    bool replacing = replace && to.exists && !sameEntry && S_ISREG(to.info.st_mode) &&
                     S_ISREG(from.info.st_mode) && !to.isLink && !from.isLink &&
                     !host::HostReadOnly(to.info);
    if (to.exists && !sameEntry && !replacing)
        return dosAccessDenied;
    // DOS renames a directory in its place but does not move it.
    if (S_ISDIR(from.info.st_mode) && to.parent != from.parent)
        return dosAccessDenied;
    if (host::WriteProtected(*from.directory) || host::WriteProtected(*to.directory))
        return dosAccessDenied;
    if (S_ISREG(from.info.st_mode) && !from.isLink) {
        error = FlushToDisk(from);
        if (error != dosOk)
            return error;
    }
    // Never over a host entry that DOS cannot see.
    error = from.directory->Rename(from.name, *to.directory, to.name, sameEntry || replacing);
    if (error != dosOk)
        return error;
    // The rename itself on the disk: best effort, the rename stands either way.
    to.directory->Flush();
    return dosOk;
}

} // namespace

DosError RenameFile(const std::string& oldPath, const std::string& newPath) {
    return RenameEntry(oldPath, newPath, false);
}

DosError ReplaceFile(const std::string& oldPath, const std::string& newPath) {
    return RenameEntry(oldPath, newPath, true);
}

DosError DeleteFile(const std::string& path) {
    host::HostPath found;
    DosError error = ResolveForChange(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || !S_ISREG(found.info.st_mode) || host::HostReadOnly(found.info) ||
        host::WriteProtected(*found.directory))
        return dosAccessDenied;
    return found.directory->Unlink(found.name);
}

DosError MakeDirectory(const std::string& path) {
    host::HostPath found;
    DosError error = host::ResolveNew(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || found.exists || host::WriteProtected(*found.directory))
        return dosAccessDenied;
    return found.directory->MakeDirectory(found.name);
}

DosError GetFileTime(const std::string& path, std::uint32_t& dosDateTime) {
    dosDateTime = 0;
    host::HostPath found;
    DosError error = host::ResolveExisting(path, found, host::PathUse::read);
    if (error != dosOk)
        return error;
    dosDateTime = host::DosDateTime(found.info.st_mtime);
    return dosOk;
}

DosError SetFileTime(const std::string& path, std::uint32_t dosDateTime) {
    host::HostPath found;
    DosError error = ResolveForChange(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || found.isLink)
        return dosAccessDenied;
    time_t modified = host::HostTime(dosDateTime);
    if (modified == static_cast<time_t>(-1))
        return dosAccessDenied;
    return found.directory->SetTime(found.name, modified);
}

DosError GetFileAttributes(const std::string& path, std::uint8_t& attributes) {
    attributes = 0;
    host::HostPath found;
    DosError error = host::ResolveExisting(path, found, host::PathUse::read);
    if (error != dosOk)
        return error;
    attributes = found.isRoot ? attrDirectory : found.directory->Attributes(found.name, found.info);
    return dosOk;
}

DosError SetFileAttributes(const std::string& path, std::uint8_t attributes) {
    host::HostPath found;
    DosError error = host::ResolveExisting(path, found, host::PathUse::change);
    if (error != dosOk)
        return error;
    if (found.isRoot || found.isLink)
        return dosAccessDenied;
    return found.directory->SetAttributes(found.name, attributes);
}

DosError GetCurrentDrive(char& drive) {
    drive = host::CurrentLocation().drive;
    return dosOk;
}

DosError GetCurrentDirectory(char drive, std::string& directory) {
    directory.clear();
    host::CurrentPlace place = host::CurrentLocation();
    char letter = drive == 0 ? place.drive : drive;
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return dosInvalidDrive;
    if (letter == place.drive && place.error != dosOk)
        return place.error;
    if (!host::DriveMapped(letter))
        return dosInvalidDrive;
    if (letter != place.drive)
        return dosOk;
    for (const std::string& component : place.dosNames) {
        if (!directory.empty())
            directory += '\\';
        directory += component;
    }
    return dosOk;
}

} // namespace platform
