#include "platform/host/files/host_drive.h"

#include "platform/host/files/directory_handles.h"
#include "platform/host/files/drive_map.h" // ReadVolumeLabel
#include "platform/host/files/error_map.h"
#include "platform/host/files/file_attributes.h"
#include "platform/host/files/file_buffer.h" // fileBufferSize, held back per RoomFor
#include "platform/host/support/host_path.h"
#include "platform/host/support/owned_fd.h"
#include "platform/write_all.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace platform::host {
namespace {

using platform::DosError;
using platform::dosOk;

// The path by which the host reaches the very entry a descriptor holds:
// calls made on it never follow a link put in the entry's place since.
std::string DescriptorPath(int fd) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return path;
}

// Held-back writes are safe where the disk has far more room than a
// buffer. Where a look at a disk found room beyond that to spare, much more
// than the program and the others could write in a moment, the look stands
// for the buffers held back after it: they are counted down from what it
// found, and the disk is looked at again when the spare room is spent or a
// moment has passed. A disk with less room is looked at for every buffer,
// so that on a nearly full disk the write that does not fit is the one that
// fails, however the room went.
constexpr std::uint64_t plentyOfRoom = 8u << 20;
constexpr std::uint64_t roomToSpare = 512u << 20;
constexpr long roomSeenNanoseconds = 50'000'000;

struct RoomSeen {
    bool valid = false;
    dev_t device = 0;
    std::uint64_t spare = 0; // bytes beyond plentyOfRoom, less the buffers held since
    timespec at{};
};

thread_local RoomSeen roomSeen;

bool RecentlySeen(const timespec& at, const timespec& now) {
    const long long elapsed = (static_cast<long long>(now.tv_sec) - at.tv_sec) * 1'000'000'000LL +
                              (now.tv_nsec - at.tv_nsec);
    return elapsed >= 0 && elapsed < roomSeenNanoseconds;
}

bool DiskHasRoom(int fd, dev_t device, std::uint64_t held) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (roomSeen.valid && roomSeen.device == device && roomSeen.spare >= roomToSpare + held &&
        RecentlySeen(roomSeen.at, now)) {
        roomSeen.spare -= held;
        return true;
    }
    roomSeen.valid = false;
    struct statvfs disk {};
    if (fstatvfs(fd, &disk) != 0)
        return false;
    const std::uint64_t room = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (room < plentyOfRoom)
        return false;
    roomSeen =
        RoomSeen{true, device, room - plentyOfRoom - std::min(room - plentyOfRoom, held), now};
    return true;
}

// The host's limit on the size of a file, read once per run: a program
// does not change its own.
struct SizeLimit {
    bool read = false;
    bool known = false;
    rlim_t bytes = RLIM_INFINITY;
};

thread_local SizeLimit sizeLimit;

bool WithinSizeLimit(std::uint64_t end) {
    if (!sizeLimit.read) {
        rlimit limit{};
        sizeLimit.known = getrlimit(RLIMIT_FSIZE, &limit) == 0;
        sizeLimit.bytes = limit.rlim_cur;
        sizeLimit.read = true;
    }
    return sizeLimit.known && (sizeLimit.bytes == RLIM_INFINITY || end <= sizeLimit.bytes);
}

class HostFile final : public DriveFile {
  public:
    HostFile(OwnedFd fd, dev_t device, ino_t inode)
        : fd_(std::move(fd)), device_(device), inode_(inode) {}

    DosError ReadAt(std::uint64_t position, void* buffer, std::uint32_t count,
                    std::uint32_t& got) override {
        char* bytes = static_cast<char*>(buffer);
        got = 0;
        while (got < count) {
            ssize_t read =
                pread(fd_.Get(), bytes + got, count - got, static_cast<off_t>(position + got));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return DosErrorFromErrno(errno, platform::rtDiskReadError);
            if (read == 0)
                break;
            got += static_cast<std::uint32_t>(read);
        }
        return dosOk;
    }

    DosError WriteAt(std::uint64_t position, const void* buffer, std::uint32_t count) override {
        int error = WriteAllBytes(fd_.Get(), buffer, count, static_cast<off_t>(position));
        return error == 0 ? dosOk : DosErrorFromErrno(error, platform::rtDiskWriteError);
    }

    DosError Status(struct stat& info) override {
        if (fstat(fd_.Get(), &info) != 0)
            return DosErrorFromErrno(errno, platform::rtDiskReadError);
        return dosOk;
    }

    void Identity(dev_t& device, ino_t& inode) const override {
        device = device_;
        inode = inode_;
    }

    // A file system that cannot flush is taken as it is.
    DosError Flush() override {
        if (fsync(fd_.Get()) != 0 && errno != EINVAL && errno != ENOSYS && errno != EROFS)
            return DosErrorFromErrno(errno, platform::rtDiskWriteError);
        return dosOk;
    }

    // Held-back writes are safe where the disk has far more room than a
    // buffer, and below the host's limit on the size of a file.
    bool RoomFor(std::uint64_t end) override {
        if (!WithinSizeLimit(end))
            return false;
        return DiskHasRoom(fd_.Get(), device_, fileBufferSize);
    }

    void MarkArchive() override { host::MarkArchive(fd_.Get()); }

    int Descriptor() const override { return fd_.Get(); }

    DosError Close() override {
        int error = fd_.Close();
        return error == 0 ? dosOk : DosErrorFromErrno(error, platform::rtDiskWriteError);
    }

  private:
    OwnedFd fd_;
    dev_t device_;
    ino_t inode_;
};

// A directory opened now for this call alone (what a link leads to, which is
// opened anew each time): never kept for the calls to come.
std::shared_ptr<DirectoryHandle> Unkept(OwnedFd fd) {
    auto handle = std::make_shared<DirectoryHandle>();
    handle->fd = std::move(fd);
    return handle;
}

// A directory opened now, kept for the calls to come; nullptr when it is no
// directory (or vanished).
std::shared_ptr<DirectoryHandle> KeepOpened(OwnedFd fd, const std::string& path) {
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    auto handle = std::make_shared<DirectoryHandle>();
    handle->fd = std::move(fd);
    handle->device = info.st_dev;
    handle->inode = info.st_ino;
    KeepDirectory(path, handle);
    return handle;
}

class HostDirectory final : public DriveDirectory {
  public:
    HostDirectory(std::shared_ptr<DirectoryHandle> handle, std::string path)
        : handle_(std::move(handle)), path_(std::move(path)) {}

    int Fd() const { return handle_->fd.Get(); }

    const std::string& HostPath() const override { return path_; }

    bool Status(struct stat& info) override {
        looked_.valid = false;
        return fstat(Fd(), &info) == 0;
    }

    bool List(std::vector<DriveEntry>& entries) override {
        entries.clear();
        std::vector<std::string> names;
        if (!ListNames(names))
            return false;
        for (std::string& name : names) {
            DriveEntry entry;
            if (!Find(name, entry.info, entry.isLink))
                continue;
            entry.name = std::move(name);
            entries.push_back(std::move(entry));
        }
        return true;
    }

    bool ListNames(std::vector<std::string>& names) override {
        return ReadNames(names, [](std::string_view) { return true; });
    }

    bool ListNamesLike(std::string_view letters, std::vector<std::string>& names) override {
        return ReadNames(
            names, [letters](std::string_view name) { return SameAsciiLetters(name, letters); });
    }

    // The very check a listing makes first: the directory opened for
    // reading.
    bool Readable() override {
        looked_.valid = false;
        return OwnedFd(openat(Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)).Valid();
    }

    bool Find(const std::string& name, struct stat& info, bool& isLink) override {
        isLink = false;
        looked_.valid = false;
        if (fstatat(Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        looked_ = Looked{true, name, info.st_dev, info.st_ino, S_ISDIR(info.st_mode)};
        isLink = S_ISLNK(info.st_mode);
        // A link to nothing keeps its own status.
        if (isLink) {
            struct stat target {};
            if (fstatat(Fd(), name.c_str(), &target, 0) == 0)
                info = target;
        }
        return true;
    }

    // The directory kept for the entry when the entry is that very
    // directory now, no link (as the look that found it on the way has just
    // seen it, or as it is looked at here); else the entry opened as it is.
    DosError OpenDirectory(const std::string& name, bool followLink,
                           std::unique_ptr<DriveDirectory>& directory) override {
        std::string path = JoinHostPath(path_, name);
        Looked entry = std::exchange(looked_, Looked{});
        if (!entry.valid || entry.name != name) {
            struct stat info {};
            entry = fstatat(Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
                        ? Looked{true, name, info.st_dev, info.st_ino, S_ISDIR(info.st_mode)}
                        : Looked{};
        }
        bool isDirectory = entry.valid && entry.directory;
        if (isDirectory) {
            if (auto kept = KeptDirectory(path, entry.device, entry.inode)) {
                directory = std::make_unique<HostDirectory>(std::move(kept), std::move(path));
                return dosOk;
            }
        }
        int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
        OwnedFd fd(openat(Fd(), name.c_str(), flags));
        if (!fd.Valid())
            return errno == ELOOP && !followLink
                       ? platform::dosAccessDenied
                       : DosErrorFromErrno(errno, platform::dosPathNotFound);
        // What a link leads to is opened anew each time.
        std::shared_ptr<DirectoryHandle> handle =
            isDirectory ? KeepOpened(std::move(fd), path) : Unkept(std::move(fd));
        if (!handle)
            return platform::dosPathNotFound;
        directory = std::make_unique<HostDirectory>(std::move(handle), std::move(path));
        return dosOk;
    }

    DosError OpenFile(const std::string& name, FileAccess access, FileOpening opening, mode_t mode,
                      std::unique_ptr<DriveFile>& file) override {
        looked_.valid = false;
        int flags = access == FileAccess::read    ? O_RDONLY
                    : access == FileAccess::write ? O_WRONLY
                                                  : O_RDWR;
        if (access != FileAccess::read || opening != FileOpening::existing)
            flags |= O_NOFOLLOW;
        if (opening == FileOpening::truncate)
            flags |= O_TRUNC;
        if (opening == FileOpening::createOrTruncate) {
            flags |= O_CREAT | O_TRUNC;
            Changed();
        }
        // Never held up by a FIFO put in a file's place; checked below.
        OwnedFd fd(openat(Fd(), name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode));
        if (!fd.Valid())
            return errno == ELOOP && (flags & O_NOFOLLOW) != 0
                       ? platform::dosAccessDenied
                       : DosErrorFromErrno(errno, platform::dosAccessDenied);
        struct stat info {};
        if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
            return platform::dosAccessDenied;
        // The status flags are those asked for above: set again without
        // O_NONBLOCK in one call.
        fcntl(fd.Get(), F_SETFL, flags);
        file = std::make_unique<HostFile>(std::move(fd), info.st_dev, info.st_ino);
        return dosOk;
    }

    DosError Rename(const std::string& name, DriveDirectory& to, const std::string& newName,
                    bool replace) override {
        auto* target = dynamic_cast<HostDirectory*>(&to);
        if (!target)
            return platform::dosNotSameDevice;
        unsigned flags = replace ? 0 : RENAME_NOREPLACE;
        Changed();
        target->Changed();
        int result = renameat2(Fd(), name.c_str(), target->Fd(), newName.c_str(), flags);
        // A file system without the flag: the name checked first.
        if (result != 0 && errno == EINVAL && flags != 0) {
            struct stat taken {};
            if (fstatat(target->Fd(), newName.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0)
                return platform::dosAccessDenied;
            result = renameat(Fd(), name.c_str(), target->Fd(), newName.c_str());
        }
        if (result != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        return dosOk;
    }

    DosError Unlink(const std::string& name) override {
        Changed();
        if (unlinkat(Fd(), name.c_str(), 0) != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        return dosOk;
    }

    DosError MakeDirectory(const std::string& name) override {
        Changed();
        if (mkdirat(Fd(), name.c_str(), 0777) != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        return dosOk;
    }

    DosError SetTime(const std::string& name, time_t modified) override {
        OwnedFd entry;
        bool readable = false;
        DosError error = OpenEntry(name, entry, readable);
        if (error != dosOk)
            return error;
        struct timespec times[2] = {};
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = modified;
        int result = readable ? futimens(entry.Get(), times)
                              : utimensat(AT_FDCWD, DescriptorPath(entry.Get()).c_str(), times, 0);
        if (result != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        return dosOk;
    }

    std::uint8_t Attributes(const std::string& name, const struct stat& info) override {
        return DosAttributes(JoinHostPath(path_, name), info);
    }

    DosError SetAttributes(const std::string& name, std::uint8_t attributes) override {
        OwnedFd entry;
        bool readable = false;
        DosError error = OpenEntry(name, entry, readable);
        if (error != dosOk)
            return error;
        struct stat info {};
        if (fstat(entry.Get(), &info) != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        return readable ? SetDosAttributes(entry.Get(), info, attributes)
                        : SetDosAttributes(DescriptorPath(entry.Get()), info, attributes);
    }

    void Flush() override {
        OwnedFd fd(openat(Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.Valid())
            fsync(fd.Get());
    }

    bool Label(std::string& label, time_t& modified) override {
        return ReadVolumeLabel(path_, label, modified);
    }

  private:
    // The names of the directory that are kept.
    template <typename Keep> bool ReadNames(std::vector<std::string>& names, Keep keep) {
        looked_.valid = false;
        names.clear();
        const std::vector<std::string>* all = DirectoryNames(*handle_);
        if (!all)
            return false;
        for (const std::string& name : *all)
            if (keep(name))
                names.push_back(name);
        return true;
    }

    // What this program changes in the directory is read again, whatever
    // the times say.
    void Changed() {
        handle_->listed = false;
        looked_.valid = false;
    }

    // The entry itself, never a link: what is changed through it is the
    // entry that was looked up, whatever is put in its place since. Opened
    // for reading where it can be (its calls then take the descriptor), else
    // as a place only, reached again through /proc/self/fd.
    DosError OpenEntry(const std::string& name, OwnedFd& entry, bool& readable) {
        looked_.valid = false;
        constexpr int noLink = O_NOFOLLOW | O_CLOEXEC;
        entry = OwnedFd(openat(Fd(), name.c_str(), O_RDONLY | O_NONBLOCK | noLink));
        readable = entry.Valid();
        if (!readable && errno == EACCES)
            entry = OwnedFd(openat(Fd(), name.c_str(), O_PATH | noLink));
        if (!entry.Valid())
            return errno == ELOOP ? platform::dosAccessDenied
                                  : DosErrorFromErrno(errno, platform::dosAccessDenied);
        struct stat info {};
        if (fstat(entry.Get(), &info) != 0)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            return platform::dosAccessDenied;
        return dosOk;
    }

    // The entry the last Find looked at, as itself (a link not followed),
    // for the OpenDirectory of the same name that comes next on the way.
    // Whatever else is done here lets go of it.
    struct Looked {
        bool valid = false;
        std::string name;
        dev_t device = 0;
        ino_t inode = 0;
        bool directory = false;
    };

    std::shared_ptr<DirectoryHandle> handle_;
    std::string path_;
    Looked looked_;
};

} // namespace

void ForgetHostDrives() {
    ForgetDirectories();
    sizeLimit = SizeLimit{};
    roomSeen = RoomSeen{};
}

// The root kept from an earlier call when the path leads to that very
// directory now.
DosError OpenHostRoot(const std::string& path, std::unique_ptr<DriveDirectory>& root) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if (auto kept = KeptDirectory(path, info.st_dev, info.st_ino)) {
            root = std::make_unique<HostDirectory>(std::move(kept), path);
            return dosOk;
        }
    }
    OwnedFd fd(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return platform::dosPathNotFound;
    std::shared_ptr<DirectoryHandle> handle = KeepOpened(std::move(fd), path);
    if (!handle)
        return platform::dosPathNotFound;
    root = std::make_unique<HostDirectory>(std::move(handle), path);
    return dosOk;
}

} // namespace platform::host
