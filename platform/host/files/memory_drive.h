// The memory drive: a drive whose directories and files are held in memory
// (names, bytes, DOS times, attributes, label), behind the same drive
// interface as the host-directory drive, so that every DOS rule above it
// (8.3 names, wildcards, attributes, errors) is the same.
//
// It is for tests and fuzz targets only: no setting maps it, a test maps a
// letter to one by calling MapMemoryDrive and lays its files with the
// calls below. A letter mapped to memory is that drive whatever
// TIMBRALE_DRIVES says, until UnmapMemoryDrives; the host's current
// directory is never on it, and when no host drive holds the current
// directory and C: is in memory, the current place is C:'s root.
#pragma once

#include "platform/host/files/drive.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::host {

class MemoryDrive;

// Maps letter (either case) to a new, empty memory drive and gives it.
std::shared_ptr<MemoryDrive> MapMemoryDrive(char letter);
// Every letter mapped to memory goes back to the drive setting.
void UnmapMemoryDrives();
// The memory drive of a letter, or nullptr.
std::shared_ptr<MemoryDrive> MemoryDriveOf(char letter);

// Laying and reading the files of a memory drive. Paths are the entries'
// own names below the root separated by '/' ("annexe/STD.PFL"), as a host
// directory would hold them.
class MemoryDrive : public std::enable_shared_from_this<MemoryDrive> {
  public:
    struct Node;
    MemoryDrive();
    ~MemoryDrive();
    MemoryDrive(const MemoryDrive&) = delete;
    MemoryDrive& operator=(const MemoryDrive&) = delete;

    // Makes a directory and those above it; gives it.
    std::shared_ptr<Node> MakeDirectory(const std::string& path);
    // Makes or replaces a file (its directories made) with its bytes, time
    // and permission bits (no write bit: read-only).
    void MakeFile(const std::string& path, std::string bytes, time_t modified = 0,
                  mode_t mode = 0644);
    void SetLabel(const std::string& label, time_t modified = 0);
    // Gives an entry its hidden, system and archive bits (the other bits
    // are left out: read-only is the mode's write bits); false when there
    // is no such entry.
    bool SetKeptAttributes(const std::string& path, std::uint8_t attributes);
    // The bytes of a file; false when there is none.
    bool ReadFile(const std::string& path, std::string& bytes) const;
    // The same in place, nothing copied (valid until the file changes);
    // nullptr when there is none.
    const std::string* FileBytes(const std::string& path) const;
    // The names in a directory, in byte order; empty when there is none.
    std::vector<std::string> Names(const std::string& path) const;
    // The time and hidden/system/archive bits of an entry.
    bool Entry(const std::string& path, time_t& modified, mode_t& mode,
               std::uint8_t& attributes) const;

    // The label; false when the drive has none.
    bool Label(std::string& label, time_t& modified) const;

    std::shared_ptr<Node> Root() const { return root_; }
    // The root opened for a letter ('A'..'Z'), kept open while the drive
    // lives: a path that starts there opens no directory of its own.
    DriveDirectory& KeptRoot(char letter);
    dev_t Device() const { return device_; }

  private:
    const Node* Find(const std::string& path) const;
    std::shared_ptr<Node> root_;
    std::array<std::unique_ptr<DriveDirectory>, 26> keptRoots_;
    dev_t device_;
    std::string label_;
    time_t labelTime_ = 0;
};

// The name of a memory drive's root: "memory:X", X the letter in upper case.
std::string MemoryRootName(char letter);
// The root of a memory drive, opened (its host path "memory:X").
platform::DosError OpenMemoryRoot(const std::shared_ptr<MemoryDrive>& drive, char letter,
                                  std::unique_ptr<DriveDirectory>& root);

} // namespace platform::host
