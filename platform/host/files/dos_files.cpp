// DOS file services on the host: the table of open files, and the calls on
// paths (rename, delete, make directory, times, attributes, current place).
// DOS has no links: a name that is a symbolic link on the host can be read,
// but never created, truncated, opened for writing, renamed onto or given
// times or attributes (5); only the drive roots may be links.
#include "platform/dos_files.h"
#include "platform/file_view.h"

#include "platform/host/files/block_cache.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/error_map.h"
#include "platform/host/files/file_attributes.h"
#include "platform/write_all.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// DOS gives a program 20 handles, 5 of them taken by the standard devices.
constexpr int openFileSlots = 15;

struct OpenSlot {
    int fd = -1;
    bool canRead = false;
    bool canWrite = false;
    bool written = false;
    std::string hostPath;
    dev_t device = 0; // the file's identity on the host
    ino_t inode = 0;
    int cached = -1; // its number in the disk cache, -1 when not cached
};

std::array<OpenSlot, openFileSlots> openFiles;

OpenSlot* SlotOf(FileHandle file) {
    if (file.slot < 0 || file.slot >= openFileSlots || openFiles[file.slot].fd < 0)
        return nullptr;
    return &openFiles[file.slot];
}

int FreeSlot() {
    for (int i = 0; i < openFileSlots; ++i)
        if (openFiles[i].fd < 0)
            return i;
    return -1;
}

// A place whose directory has no write bit is write-protected.
bool WriteProtected(const std::string& hostDirectory) {
    struct stat info {};
    return stat(hostDirectory.c_str(), &info) == 0 && host::HostReadOnly(info);
}

bool SameFile(const OpenSlot& slot, const struct stat& info) {
    return slot.fd >= 0 && slot.device == info.st_dev && slot.inode == info.st_ino;
}

// Before a file is opened by another handle, what the cache holds of it is
// written back, and it is no longer cached while two handles share it.
DosError StopCachingFile(const struct stat& info) {
    DosError first = dosOk;
    for (OpenSlot& slot : openFiles)
        if (SameFile(slot, info) && slot.cached >= 0) {
            DosError error = host::StopCache(slot.cached);
            slot.cached = -1;
            if (first == dosOk)
                first = error;
        }
    return first;
}

// A program file made on the disk (NAME.EXE, NAME.COM, as the installer
// copies them) can be started from there: it gets the execute bits the
// umask allows; every other file is made without them.
mode_t CreationMode(const std::string& hostName) {
    std::size_t dot = hostName.rfind('.');
    if (dot == std::string::npos || hostName.find('/', dot) != std::string::npos)
        return 0666;
    std::string extension = hostName.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return extension == "EXE" || extension == "COM" ? 0777 : 0666;
}

DosError OpenHost(const std::string& hostPath, int flags, bool canRead, bool canWrite,
                  FileHandle& file, mode_t creationMode = 0666) {
    int slot = FreeSlot();
    if (slot < 0)
        return dosTooManyOpenFiles;
    int fd = open(hostPath.c_str(), flags | O_CLOEXEC, creationMode);
    // A name made a link since it was looked up is refused as any link.
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0)
        return dosAccessDenied;
    if (fd < 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    openFiles[slot] = OpenSlot{fd, canRead, canWrite, false, hostPath};
    struct stat info {};
    if (fstat(fd, &info) == 0) {
        openFiles[slot].device = info.st_dev;
        openFiles[slot].inode = info.st_ino;
    }
    file.slot = slot;
    return dosOk;
}

// A file opened for reading and writing is cached while no other handle has
// it open.
void CacheWhenAlone(int slotNumber) {
    OpenSlot& slot = openFiles[slotNumber];
    struct stat info {};
    if (fstat(slot.fd, &info) != 0)
        return;
    for (int other = 0; other < openFileSlots; ++other)
        if (other != slotNumber && SameFile(openFiles[other], info))
            return;
    slot.cached = host::StartCache(slot.fd, static_cast<std::uint64_t>(info.st_size));
}

// A read or write of a cached file at the current position moves it as the
// host's would.
DosError CurrentPosition(const OpenSlot& slot, std::uint64_t& position) {
    off_t at = lseek(slot.fd, 0, SEEK_CUR);
    if (at < 0)
        return host::DosErrorFromErrno(errno, rtDiskReadError);
    position = static_cast<std::uint64_t>(at);
    return dosOk;
}

DosError MovePosition(const OpenSlot& slot, std::uint64_t position) {
    if (lseek(slot.fd, static_cast<off_t>(position), SEEK_SET) < 0)
        return host::DosErrorFromErrno(errno, rtDiskReadError);
    return dosOk;
}

DosError CachedReadThrough(const OpenSlot& slot, bool at, std::uint32_t position, void* buffer,
                           std::uint32_t count, std::uint32_t& got) {
    std::uint64_t from = position;
    DosError error = at ? dosOk : CurrentPosition(slot, from);
    if (error == dosOk)
        error = host::CachedRead(slot.cached, from, buffer, count, got);
    if (error == dosOk && !at)
        error = MovePosition(slot, from + got);
    return error;
}

DosError CachedWriteThrough(const OpenSlot& slot, bool at, std::uint32_t position,
                            const void* buffer, std::uint32_t count) {
    std::uint64_t from = position;
    DosError error = at ? dosOk : CurrentPosition(slot, from);
    if (error == dosOk)
        error = host::CachedWrite(slot.cached, from, buffer, count);
    if (error == dosOk && !at)
        error = MovePosition(slot, from + count);
    return error;
}

DosError WriteAll(int fd, const void* buffer, std::uint32_t count, off_t position, bool at) {
    int error = WriteAllBytes(fd, buffer, count, at ? position : -1);
    return error == 0 ? dosOk : host::DosErrorFromErrno(error, rtDiskWriteError);
}

DosError ReadSome(int fd, void* buffer, std::uint32_t count, off_t position, bool at,
                  std::uint32_t& got) {
    char* bytes = static_cast<char*>(buffer);
    got = 0;
    while (got < count) {
        ssize_t read = at ? pread(fd, bytes + got, count - got, position + got)
                          : ::read(fd, bytes + got, count - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return host::DosErrorFromErrno(errno, rtDiskReadError);
        if (read == 0)
            break;
        got += static_cast<std::uint32_t>(read);
    }
    return dosOk;
}

// A read at the current position, or at a position without moving it.
DosError ReadThrough(FileHandle file, bool at, std::uint32_t position, void* buffer,
                     std::uint32_t count, std::uint32_t& got) {
    got = 0;
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (!slot->canRead)
        return dosAccessDenied;
    if (slot->cached >= 0)
        return CachedReadThrough(*slot, at, position, buffer, count, got);
    return ReadSome(slot->fd, buffer, count, static_cast<off_t>(position), at, got);
}

DosError WriteThrough(FileHandle file, bool at, std::uint32_t position, const void* buffer,
                      std::uint32_t count) {
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (!slot->canWrite)
        return dosAccessDenied;
    slot->written = true;
    if (slot->cached >= 0)
        return CachedWriteThrough(*slot, at, position, buffer, count);
    return WriteAll(slot->fd, buffer, count, static_cast<off_t>(position), at);
}

// Puts a file's bytes on the disk, so that a name it takes by a rename never
// stands for an empty or partial file after a power cut. A file system that
// cannot flush is taken as it is.
DosError FlushToDisk(const std::string& hostPath) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    int result = fsync(fd);
    int flushError = errno;
    close(fd);
    if (result != 0 && flushError != EINVAL && flushError != ENOSYS && flushError != EROFS)
        return host::DosErrorFromErrno(flushError, rtDiskWriteError);
    return dosOk;
}

// The rename itself on the disk: best effort, the rename stands either way.
void FlushDirectory(const std::string& hostDirectory) {
    int fd = open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Resolves a path that must name an existing entry.
DosError ResolveExisting(const std::string& path, host::HostPath& found) {
    DosError error = host::ResolveDosPath(path, found);
    if (error != dosOk)
        return error;
    return found.exists ? dosOk : dosFileNotFound;
}

// The same, for a call that changes the entry (rename, delete, times): what
// the disk cache holds goes out first, so that nothing written back later
// undoes or follows the change.
DosError ResolveForChange(const std::string& path, host::HostPath& found) {
    DosError error = host::WriteBackFiles();
    if (error != dosOk)
        return error;
    return ResolveExisting(path, found);
}

// Resolves a path where an entry is to be made: an invalid name there is a
// path that cannot be (3).
DosError ResolveNew(const std::string& path, host::HostPath& found) {
    DosError error = host::ResolveDosPath(path, found);
    if (error == dosFileNotFound && found.badName)
        return dosPathNotFound;
    return error;
}

} // namespace

DosError OpenFile(const std::string& path, OpenMode mode, FileHandle& file) {
    file = FileHandle{};
    host::HostPath found;
    DosError error = ResolveExisting(path, found);
    if (error != dosOk)
        return error;
    if (!S_ISREG(found.info.st_mode))
        return dosAccessDenied;
    bool canRead = mode != OpenMode::writeOnly;
    bool canWrite = mode != OpenMode::readOnly;
    if (canWrite && (host::HostReadOnly(found.info) || found.isLink))
        return dosAccessDenied;
    int flags = mode == OpenMode::readOnly    ? O_RDONLY
                : mode == OpenMode::writeOnly ? O_WRONLY | O_NOFOLLOW
                                              : O_RDWR | O_NOFOLLOW;
    error = StopCachingFile(found.info);
    if (error != dosOk)
        return error;
    error = OpenHost(found.HostName(), flags, canRead, canWrite, file);
    if (error == dosOk && mode == OpenMode::readWrite)
        CacheWhenAlone(file.slot);
    return error;
}

DosError CreateFile(const std::string& path, FileHandle& file) {
    file = FileHandle{};
    host::HostPath found;
    DosError error = ResolveNew(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || (found.exists && !S_ISREG(found.info.st_mode)))
        return dosAccessDenied;
    if (found.exists) {
        if (host::HostReadOnly(found.info) || found.isLink)
            return dosAccessDenied;
        error = StopCachingFile(found.info);
        if (error != dosOk)
            return error;
        error = OpenHost(found.HostName(), O_RDWR | O_TRUNC | O_NOFOLLOW, true, true, file);
        if (error == dosOk)
            host::SetDosAttributes(found.HostName(), found.info, attrArchive);
        return error;
    }
    if (WriteProtected(found.parent))
        return dosAccessDenied;
    return OpenHost(found.HostName(), O_RDWR | O_CREAT | O_EXCL, true, true, file,
                    CreationMode(found.HostName()));
}

DosError ReadFile(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t& got) {
    return ReadThrough(file, false, 0, buffer, count, got);
}

DosError ReadFileAt(FileHandle file, std::uint32_t position, void* buffer, std::uint32_t count,
                    std::uint32_t& got) {
    return ReadThrough(file, true, position, buffer, count, got);
}

DosError WriteFile(FileHandle file, const void* buffer, std::uint32_t count) {
    return WriteThrough(file, false, 0, buffer, count);
}

DosError WriteFileAt(FileHandle file, std::uint32_t position, const void* buffer,
                     std::uint32_t count) {
    return WriteThrough(file, true, position, buffer, count);
}

static_assert(viewBlockSize == host::cacheBlockSize && viewBlockCount == host::cacheBlockCount);

DosError ViewFileAt(FileHandle file, std::uint32_t position, std::uint32_t count, bool change,
                    std::uint8_t*& bytes) {
    bytes = nullptr;
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (!slot->canRead || (change && !slot->canWrite))
        return dosAccessDenied;
    if (slot->cached < 0)
        return dosOk;
    slot->written = slot->written || change;
    char* held = nullptr;
    DosError error = host::CachedView(slot->cached, position, count, change, held);
    bytes = reinterpret_cast<std::uint8_t*>(held);
    return error;
}

DosError SeekFile(FileHandle file, std::uint32_t position) {
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (lseek(slot->fd, static_cast<off_t>(position), SEEK_SET) < 0)
        return host::DosErrorFromErrno(errno, rtDiskReadError);
    return dosOk;
}

DosError FileSize(FileHandle file, std::uint32_t& size) {
    size = 0;
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (slot->cached >= 0) {
        std::uint64_t cachedSize = host::CachedSize(slot->cached);
        size = cachedSize > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cachedSize);
        return dosOk;
    }
    struct stat info {};
    if (fstat(slot->fd, &info) != 0)
        return host::DosErrorFromErrno(errno, rtDiskReadError);
    size = info.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(info.st_size);
    return dosOk;
}

DosError CloseFile(FileHandle& file) {
    OpenSlot* slot = SlotOf(file);
    file = FileHandle{};
    if (!slot)
        return rtFileNotOpen;
    DosError writeBack = slot->cached >= 0 ? host::StopCache(slot->cached) : dosOk;
    int result = close(slot->fd);
    int closeError = errno;
    if (slot->written)
        host::MarkArchive(slot->hostPath);
    *slot = OpenSlot{};
    if (writeBack != dosOk)
        return writeBack;
    if (result != 0 && closeError != EINTR)
        return host::DosErrorFromErrno(closeError, rtDiskWriteError);
    return dosOk;
}

// A rename; with replace, onto an existing plain file too, which it replaces
// in one step (the name stands for the old file or the new one throughout).
static DosError RenameEntry(const std::string& oldPath, const std::string& newPath, bool replace) {
    host::HostPath from;
    DosError error = ResolveForChange(oldPath, from);
    if (error != dosOk)
        return error;
    host::HostPath to;
    error = ResolveNew(newPath, to);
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
    if (WriteProtected(from.parent) || WriteProtected(to.parent))
        return dosAccessDenied;
    if (S_ISREG(from.info.st_mode) && !from.isLink) {
        error = FlushToDisk(from.HostName());
        if (error != dosOk)
            return error;
    }
    // Never over a host entry that DOS cannot see.
    unsigned flags = sameEntry || replacing ? 0 : RENAME_NOREPLACE;
    int result =
        renameat2(AT_FDCWD, from.HostName().c_str(), AT_FDCWD, to.HostName().c_str(), flags);
    if (result != 0 && errno == EINVAL && flags != 0) {
        struct stat taken {};
        if (lstat(to.HostName().c_str(), &taken) == 0)
            return dosAccessDenied;
        result = rename(from.HostName().c_str(), to.HostName().c_str());
    }
    if (result != 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    FlushDirectory(to.parent);
    return dosOk;
}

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
        WriteProtected(found.parent))
        return dosAccessDenied;
    if (unlink(found.HostName().c_str()) != 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    return dosOk;
}

DosError MakeDirectory(const std::string& path) {
    host::HostPath found;
    DosError error = ResolveNew(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || found.exists || WriteProtected(found.parent))
        return dosAccessDenied;
    if (mkdir(found.HostName().c_str(), 0777) != 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    return dosOk;
}

DosError GetFileTime(const std::string& path, std::uint32_t& dosDateTime) {
    dosDateTime = 0;
    host::HostPath found;
    DosError error = ResolveExisting(path, found);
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
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = host::HostTime(dosDateTime);
    if (times[1].tv_sec == static_cast<time_t>(-1))
        return dosAccessDenied;
    if (utimensat(AT_FDCWD, found.HostName().c_str(), times, 0) != 0)
        return host::DosErrorFromErrno(errno, dosAccessDenied);
    return dosOk;
}

DosError GetFileAttributes(const std::string& path, std::uint8_t& attributes) {
    attributes = 0;
    host::HostPath found;
    DosError error = ResolveExisting(path, found);
    if (error != dosOk)
        return error;
    attributes = found.isRoot ? attrDirectory : host::DosAttributes(found.HostName(), found.info);
    return dosOk;
}

DosError SetFileAttributes(const std::string& path, std::uint8_t attributes) {
    host::HostPath found;
    DosError error = ResolveExisting(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || found.isLink)
        return dosAccessDenied;
    return host::SetDosAttributes(found.HostName(), found.info, attributes);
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
    if (host::DriveRoot(letter).empty())
        return dosInvalidDrive;
    if (letter != place.drive)
        return dosOk;
    for (const std::string& component : place.components) {
        if (!directory.empty())
            directory += '\\';
        directory += host::UpperName(host::DosFormOfHostName(component));
    }
    return dosOk;
}

} // namespace platform
