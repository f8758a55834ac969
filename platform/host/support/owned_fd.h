// Owners of host resources: a file descriptor and a directory stream, each
// closed by its owner's end and moved, never copied. Every descriptor the
// platform holds (files, sockets, pipes, locks) is held by an OwnedFd.
#pragma once

#include <dirent.h>

namespace platform::host {

// A host file descriptor; -1 when it holds none.
class OwnedFd {
  public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    OwnedFd(OwnedFd&& other) noexcept : fd_(other.Release()) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes the descriptor; 0, or the errno of a close that failed.
    int Close();
    // Closes the descriptor held (if any) and holds fd instead.
    void Reset(int fd = -1);

  private:
    int fd_ = -1;
};

// A directory stream; the descriptor it reads goes with it.
class OwnedDirStream {
  public:
    // Reads the directory open (for reading) on directory; invalid when it
    // cannot be read.
    explicit OwnedDirStream(OwnedFd directory);
    OwnedDirStream(OwnedDirStream&& other) noexcept : dir_(other.dir_) { other.dir_ = nullptr; }
    OwnedDirStream& operator=(OwnedDirStream&&) = delete;
    OwnedDirStream(const OwnedDirStream&) = delete;
    OwnedDirStream& operator=(const OwnedDirStream&) = delete;
    ~OwnedDirStream();

    bool Valid() const { return dir_ != nullptr; }
    // The next entry, or nullptr at the end.
    dirent* Next();

  private:
    DIR* dir_ = nullptr;
};

} // namespace platform::host
