// The host directories the drives' walks have opened, kept between calls so
// that a path on the way is not opened and closed again for every call, and
// the names of each as last read.
//
// A kept directory is never taken on trust: it is used for a path only when
// the path's entry, looked at there and then without following a link, is
// that very directory (its device and inode; the descriptor kept holds the
// inode, so its number cannot go to another directory meanwhile). A
// directory renamed, removed or replaced by a link is therefore met as what
// the path holds now, exactly as a fresh open would meet it. The names are
// read again whenever the directory's change or modification time differs
// from the one it had when they were read, and are kept only when that time
// lies far enough back that a later change cannot carry the same time.
#pragma once

#include "platform/host/support/owned_fd.h"

#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform::host {

// One open host directory, shared by every drive directory that reached it.
struct DirectoryHandle {
    OwnedFd fd; // opened O_PATH
    dev_t device = 0;
    ino_t inode = 0;
    // The names of its entries but "." and "..", as last read.
    bool listed = false;
    std::vector<std::string> names;
    timespec changed{};  // st_ctim when they were read
    timespec modified{}; // st_mtim when they were read
};

// The kept handle of the host directory at path when it is that directory
// (device, inode); nullptr otherwise.
std::shared_ptr<DirectoryHandle> KeptDirectory(const std::string& path, dev_t device, ino_t inode);
// Keeps a handle for path, in place of the one kept before.
void KeepDirectory(const std::string& path, std::shared_ptr<DirectoryHandle> handle);
// Closes every kept handle (those still in use stay open with their users).
void ForgetDirectories();

// The directory's names, read again when it changed since they were last
// read; nullptr when it cannot be read. Valid until the next call on the
// handle.
const std::vector<std::string>* DirectoryNames(DirectoryHandle& handle);

} // namespace platform::host
