// What the fuzz targets share: a scratch directory of their own, drives held
// in memory, a headless and silent console, a clean set of the platform's
// settings, and the check that stops a run when a property does not hold.
#pragma once

#include "platform/host/files/memory_drive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace fuzzsupport {

// A fresh directory under the system's temporary directory (TMPDIR, else
// /dev/shm where it can be written, else /tmp), made once per process and
// removed with everything in it when the process ends. The
// platform's settings are cleared (no drive map, no console log, the default
// heap), the runtime directory is inside it, and standard input is /dev/null
// so that the console is the headless one.
const std::string& ScratchDirectory();

// A drive held in memory for one run of a target: new and empty at that
// letter while the object lives, in place of what the letter stood for, and
// every letter back to the setting when it goes (so that its memory is given
// back within the run). The platform's settings are cleared as for
// ScratchDirectory: the console is headless and silent (standard input
// /dev/null, no console log) with its cursor at the top left of the whole
// screen, and with C: in memory the current place is C:'s root. A file laid
// on it costs a copy of its bytes; nothing touches the host's disk.
class MemoryDriveRun {
  public:
    explicit MemoryDriveRun(char letter = 'C');
    ~MemoryDriveRun();
    MemoryDriveRun(const MemoryDriveRun&) = delete;
    MemoryDriveRun& operator=(const MemoryDriveRun&) = delete;

    platform::host::MemoryDrive* operator->() const { return drive_.get(); }
    platform::host::MemoryDrive& operator*() const { return *drive_; }
    // The bytes of a file (its own names, '/' between them); empty when
    // there is none.
    std::string Read(const std::string& path) const;
    bool Holds(const std::string& path) const;

  private:
    std::shared_ptr<platform::host::MemoryDrive> drive_;
};

// Writes bytes to a file (a host path), replacing it.
void WriteHostFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteHostFile(const std::string& path, std::string_view bytes);
// The whole of a host file; empty when it cannot be read.
std::string ReadHostFile(const std::string& path);

// A property of the code under test failed: says which, and aborts, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] void PropertyFailed(const char* what, const std::string& detail = {});

inline void Require(bool condition, const char* what) {
    if (!condition)
        PropertyFailed(what);
}
// detail() gives the text that tells where, made only when the property fails.
template <typename Detail> void Require(bool condition, const char* what, Detail&& detail) {
    if (!condition)
        PropertyFailed(what, detail());
}

// The input as a string of bytes.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzsupport
