// The table of open files: open, create, read, write, seek, size and close.
// A file opened for writing is reached through the directory that holds it,
// with no link followed (a link there is 5); only reading follows links.
#include "platform/dos_files.h"
#include "platform/file_view.h"

#include "platform/host/files/block_cache.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/error_map.h"
#include "platform/host/files/file_buffer.h"
#include "platform/host/files/host_drive.h"
#include "platform/host/files/open_files.h"
#include "platform/host/process/run_reset.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace platform {
namespace {

// DOS gives a program 20 handles, 5 of them taken by the standard devices.
constexpr int openFileSlots = 15;

struct OpenSlot {
    std::unique_ptr<host::DriveFile> file;
    bool canRead = false;
    bool canWrite = false;
    bool written = false;
    std::uint64_t position = 0;
    dev_t device = 0; // the file's identity on its drive
    ino_t inode = 0;
    int cached = -1;         // its number in the disk cache, -1 when not cached
    bool onHost = false;     // the file has a host descriptor
    bool shared = false;     // another handle has had the same file open meanwhile
    host::FileBuffer buffer; // read-ahead and write-behind of a host file not cached
    bool Buffered() const { return cached < 0 && onHost; }
};

std::array<OpenSlot, openFileSlots> openFiles;
DosError droppedCloseError = dosOk;

OpenSlot* SlotOf(const FileHandle& file) {
    if (file.slot < 0 || file.slot >= openFileSlots || !openFiles[file.slot].file)
        return nullptr;
    return &openFiles[file.slot];
}

int FreeSlot() {
    for (int i = 0; i < openFileSlots; ++i)
        if (!openFiles[i].file)
            return i;
    return -1;
}

bool SameFile(const OpenSlot& slot, const struct stat& info) {
    return slot.file && slot.device == info.st_dev && slot.inode == info.st_ino;
}

// Before a file is opened by another handle, what the cache and the
// buffers hold of it is written out, and it is no longer cached while two
// handles share it.
DosError LetGoOfFile(const struct stat& info) {
    DosError first = dosOk;
    for (OpenSlot& slot : openFiles) {
        if (!SameFile(slot, info))
            continue;
        DosError error = slot.buffer.Drop(*slot.file);
        if (slot.cached >= 0) {
            DosError writeBack = host::StopCache(slot.cached);
            slot.cached = -1;
            if (error == dosOk)
                error = writeBack;
        }
        if (first == dosOk)
            first = error;
    }
    return first;
}

// Before one handle reads or writes a file, the other handles of the same
// file write out what they hold back and let go of what they read ahead.
DosError SyncOtherHandles(const OpenSlot& slot) {
    if (!slot.shared)
        return dosOk;
    DosError first = dosOk;
    for (OpenSlot& other : openFiles)
        if (&other != &slot && other.file && other.device == slot.device &&
            other.inode == slot.inode) {
            DosError error = other.buffer.Drop(*other.file);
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
    if (dot == std::string::npos)
        return 0666;
    std::string extension = host::UpperName(hostName.substr(dot + 1));
    return extension == "EXE" || extension == "COM" ? 0777 : 0666;
}

DosError OpenOnDrive(const host::HostPath& found, host::FileAccess access,
                     host::FileOpening opening, FileHandle& file) {
    int slot = FreeSlot();
    if (slot < 0)
        return dosTooManyOpenFiles;
    std::unique_ptr<host::DriveFile> opened;
    DosError error =
        found.directory->OpenFile(found.name, access, opening, CreationMode(found.name), opened);
    if (error != dosOk)
        return error;
    OpenSlot& open = openFiles[slot];
    open = OpenSlot{};
    open.canRead = access != host::FileAccess::write;
    open.canWrite = access != host::FileAccess::read;
    opened->Identity(open.device, open.inode);
    open.onHost = opened->Descriptor() >= 0;
    open.file = std::move(opened);
    // Handles of one file see each other's writes (SyncOtherHandles); a
    // file open once costs no look at the others on each read and write.
    for (OpenSlot& other : openFiles)
        if (&other != &open && other.file && other.device == open.device &&
            other.inode == open.inode)
            other.shared = open.shared = true;
    file.slot = slot;
    return dosOk;
}

// A file opened for reading and writing is cached while no other handle has
// it open.
void CacheWhenAlone(int slotNumber) {
    OpenSlot& slot = openFiles[slotNumber];
    int fd = slot.file->Descriptor();
    struct stat info {};
    if (fd < 0 || slot.file->Status(info) != dosOk)
        return;
    for (int other = 0; other < openFileSlots; ++other)
        if (other != slotNumber && SameFile(openFiles[other], info))
            return;
    slot.cached = host::StartCache(fd, static_cast<std::uint64_t>(info.st_size));
}

// A read at the current position (moving it), or at a position without
// moving it.
DosError ReadThrough(const FileHandle& file, bool at, std::uint32_t position, void* buffer,
                     std::uint32_t count, std::uint32_t& got) {
    got = 0;
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (!slot->canRead)
        return dosAccessDenied;
    std::uint64_t from = at ? position : slot->position;
    DosError error = SyncOtherHandles(*slot);
    if (error != dosOk)
        return error;
    error = slot->cached >= 0  ? host::CachedRead(slot->cached, from, buffer, count, got)
            : slot->Buffered() ? slot->buffer.Read(*slot->file, from, buffer, count, got)
                               : slot->file->ReadAt(from, buffer, count, got);
    if (error == dosOk && !at)
        slot->position = from + got;
    return error;
}

DosError WriteThrough(const FileHandle& file, bool at, std::uint32_t position, const void* buffer,
                      std::uint32_t count) {
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (!slot->canWrite)
        return dosAccessDenied;
    slot->written = true;
    std::uint64_t from = at ? position : slot->position;
    DosError error = SyncOtherHandles(*slot);
    if (error != dosOk)
        return error;
    error = slot->cached >= 0  ? host::CachedWrite(slot->cached, from, buffer, count)
            : slot->Buffered() ? slot->buffer.Write(*slot->file, from, buffer, count)
                               : slot->file->WriteAt(from, buffer, count);
    if (error == dosOk && !at)
        slot->position = from + count;
    return error;
}

std::uint32_t DosSize(std::uint64_t size) {
    return size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size);
}

} // namespace

DosError OpenFile(const std::string& path, OpenMode mode, FileHandle& file) {
    file.Reset();
    host::HostPath found;
    DosError error = host::ResolveExisting(
        path, found, mode == OpenMode::readOnly ? host::PathUse::read : host::PathUse::change);
    if (error != dosOk)
        return error;
    if (!S_ISREG(found.info.st_mode))
        return dosAccessDenied;
    bool canWrite = mode != OpenMode::readOnly;
    if (canWrite && (host::HostReadOnly(found.info) || found.isLink))
        return dosAccessDenied;
    error = LetGoOfFile(found.info);
    if (error != dosOk)
        return error;
    host::FileAccess access = mode == OpenMode::readOnly    ? host::FileAccess::read
                              : mode == OpenMode::writeOnly ? host::FileAccess::write
                                                            : host::FileAccess::readWrite;
    error = OpenOnDrive(found, access, host::FileOpening::existing, file);
    if (error == dosOk && mode == OpenMode::readWrite)
        CacheWhenAlone(file.slot);
    return error;
}

DosError CreateFile(const std::string& path, FileHandle& file) {
    file.Reset();
    host::HostPath found;
    DosError error = host::ResolveNew(path, found);
    if (error != dosOk)
        return error;
    if (found.isRoot || (found.exists && !S_ISREG(found.info.st_mode)))
        return dosAccessDenied;
    if (found.exists) {
        if (host::HostReadOnly(found.info) || found.isLink)
            return dosAccessDenied;
        error = LetGoOfFile(found.info);
        if (error != dosOk)
            return error;
        error = OpenOnDrive(found, host::FileAccess::readWrite, host::FileOpening::truncate, file);
        if (error == dosOk)
            (void)found.directory->SetAttributes(found.name, attrArchive);
        return error;
    }
    if (host::WriteProtected(*found.directory))
        return dosAccessDenied;
    return OpenOnDrive(found, host::FileAccess::readWrite, host::FileOpening::createOrTruncate,
                       file);
}

DosError ReadFile(const FileHandle& file, void* buffer, std::uint32_t count, std::uint32_t& got) {
    return ReadThrough(file, false, 0, buffer, count, got);
}

DosError ReadFileAt(const FileHandle& file, std::uint32_t position, void* buffer,
                    std::uint32_t count, std::uint32_t& got) {
    return ReadThrough(file, true, position, buffer, count, got);
}

DosError WriteFile(const FileHandle& file, const void* buffer, std::uint32_t count) {
    return WriteThrough(file, false, 0, buffer, count);
}

DosError WriteFileAt(const FileHandle& file, std::uint32_t position, const void* buffer,
                     std::uint32_t count) {
    return WriteThrough(file, true, position, buffer, count);
}

static_assert(viewBlockSize == host::cacheBlockSize && viewBlockCount == host::cacheBlockCount);

DosError ViewFileAt(const FileHandle& file, std::uint32_t position, std::uint32_t count,
                    bool change, std::uint8_t*& bytes) {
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

DosError SeekFile(const FileHandle& file, std::uint32_t position) {
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    slot->position = position;
    return dosOk;
}

DosError FileSize(const FileHandle& file, std::uint32_t& size) {
    size = 0;
    OpenSlot* slot = SlotOf(file);
    if (!slot)
        return rtFileNotOpen;
    if (slot->cached >= 0) {
        size = DosSize(host::CachedSize(slot->cached));
        return dosOk;
    }
    struct stat info {};
    DosError error = SyncOtherHandles(*slot);
    if (error == dosOk)
        error = slot->file->Status(info);
    if (error != dosOk)
        return error;
    size = DosSize(std::max(static_cast<std::uint64_t>(info.st_size), slot->buffer.HeldEnd()));
    return dosOk;
}

DosError CloseFile(FileHandle& file) {
    OpenSlot* slot = SlotOf(file);
    file.Release();
    if (!slot)
        return rtFileNotOpen;
    DosError writeBack = slot->buffer.Drop(*slot->file);
    if (slot->cached >= 0) {
        DosError cached = host::StopCache(slot->cached);
        if (writeBack == dosOk)
            writeBack = cached;
    }
    if (slot->written)
        slot->file->MarkArchive();
    DosError closed = slot->file->Close();
    *slot = OpenSlot{};
    return writeBack != dosOk ? writeBack : closed;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        slot = other.Release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    Reset();
}

void FileHandle::Reset() noexcept {
    if (slot < 0)
        return;
    host::KeepDroppedCloseError(CloseFile(*this));
}

namespace host {

DosError TakeDroppedCloseError() {
    return std::exchange(droppedCloseError, dosOk);
}

void KeepDroppedCloseError(DosError error) {
    if (droppedCloseError == dosOk)
        droppedCloseError = error;
}

void CloseEveryFile() {
    for (int i = 0; i < openFileSlots; ++i)
        if (openFiles[i].file) {
            FileHandle file(i);
            (void)CloseFile(file);
        }
    droppedCloseError = dosOk;
    // The next run opens the drives' directories anew.
    ForgetHostDrives();
}

DosError WriteBackOpenFiles() {
    DosError first = dosOk;
    for (OpenSlot& slot : openFiles)
        if (slot.file) {
            DosError error = slot.buffer.Drop(*slot.file);
            if (first == dosOk)
                first = error;
        }
    DosError cached = WriteBackFiles();
    return first != dosOk ? first : cached;
}

} // namespace host
} // namespace platform
