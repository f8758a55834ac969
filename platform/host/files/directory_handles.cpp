#include "platform/host/files/directory_handles.h"

#include <algorithm>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <utility>

namespace platform::host {
namespace {

// Enough for the directories of the paths a program goes through; the
// oldest kept goes first when more are opened.
constexpr std::size_t keptDirectoryCount = 32;

struct KeptEntry {
    std::string path;
    std::shared_ptr<DirectoryHandle> handle;
};

thread_local std::vector<KeptEntry> keptDirectories;

long long Nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A directory's time stamp taken from the clock the host stamps changes
// with, read before the stamp was looked at: every later change carries a
// later stamp once the stamp lies a step of the disk's time resolution
// back. A stamp in whole microseconds may come from a disk that keeps
// coarse times (2 s on FAT): it is taken as settled only 2 s on; a finer
// one a microsecond on.
bool Settled(const timespec& stamp, const timespec& now) {
    const long long step = stamp.tv_nsec % 1000 == 0 ? 2'000'000'000LL : 1000LL;
    return Nanoseconds(now) - Nanoseconds(stamp) >= step;
}

// Every name of the directory but "." and "..", in the order the host
// gives them.
bool ReadNames(int directory, std::vector<std::string>& names) {
    names.clear();
    OwnedFd fd(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return false;
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        ssize_t got = getdents64(fd.Get(), buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t at = 0; at < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer + at);
            std::string_view name = item->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
            at += item->d_reclen;
        }
    }
}

} // namespace

std::shared_ptr<DirectoryHandle> KeptDirectory(const std::string& path, dev_t device, ino_t inode) {
    for (const KeptEntry& kept : keptDirectories)
        if (kept.path == path)
            return kept.handle->device == device && kept.handle->inode == inode ? kept.handle
                                                                                : nullptr;
    return nullptr;
}

void KeepDirectory(const std::string& path, std::shared_ptr<DirectoryHandle> handle) {
    auto same = std::find_if(keptDirectories.begin(), keptDirectories.end(),
                             [&path](const KeptEntry& kept) { return kept.path == path; });
    if (same != keptDirectories.end())
        keptDirectories.erase(same);
    else if (keptDirectories.size() >= keptDirectoryCount)
        keptDirectories.erase(keptDirectories.begin());
    keptDirectories.push_back(KeptEntry{path, std::move(handle)});
}

void ForgetDirectories() {
    keptDirectories.clear();
}

const std::vector<std::string>* DirectoryNames(DirectoryHandle& handle) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat info {};
    if (fstat(handle.fd.Get(), &info) != 0) {
        handle.listed = false;
        return nullptr;
    }
    if (handle.listed && SameTime(info.st_ctim, handle.changed) &&
        SameTime(info.st_mtim, handle.modified))
        return &handle.names;
    handle.listed = false;
    if (!ReadNames(handle.fd.Get(), handle.names))
        return nullptr;
    handle.changed = info.st_ctim;
    handle.modified = info.st_mtim;
    handle.listed = Settled(info.st_ctim, now) && Settled(info.st_mtim, now);
    return &handle.names;
}

} // namespace platform::host
