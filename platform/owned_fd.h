// The owner of one host file descriptor: it closes the descriptor when it
// goes and is moved, never copied, so that every descriptor of the platform
// and of the speech driver stand-in has exactly one owner. Not for the
// programs: they have no descriptors.
#pragma once

#ifdef TIMBRALE_PROGRAM_SOURCE
#error "platform/owned_fd.h is the platform's own, not a program's"
#endif

namespace platform {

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

} // namespace platform
