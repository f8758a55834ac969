// Shared pieces of the converter's tests: a working directory mapped as drive
// C:, temporary files built from entries, and the sort procedure carried out
// in memory as the reference for the order of the result.
#pragma once

#include "tests/support/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dicttest {

struct TestEntry {
    std::string key;
    std::string value;
    bool operator==(const TestEntry&) const = default;
};

// Unsigned byte order, a proper beginning first.
bool Before(const std::string& a, const std::string& b);

// The bytes of a temporary file holding the entries in this order, and back.
std::string TempFileBytes(const std::vector<TestEntry>& entries);
std::vector<TestEntry> EntriesOf(const std::string& tempFileBytes);

// What the in-memory sort did: its key reads and deepest nesting.
struct ReferenceStats {
    std::uint64_t keyReads = 0;
    int deepestLevel = 0;
};
// The partition exchange sort with the middle key as pivot, nesting into the
// lower part first, exactly as written down for the converter.
void ReferenceSort(std::vector<TestEntry>& entries, ReferenceStats& stats);

// An order of the numbers 0 to n - 1 that drives the middle-pivot sort to
// its worst case: each pivot the smallest (or, with pivotsLargest, the
// largest) of its part.
std::vector<int> WorstCaseOrder(int n, bool pivotsLargest);
// A key that sorts like the number.
std::string NumberKey(int number);

// The host name of a DOS file in a directory (matched case-insensitively);
// empty when there is none.
std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name);
// The DOS names (upper case) of the files in a directory, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& directory);

// A temporary directory that is drive C: and the current directory of this
// process while the object lives.
class MappedDrive {
  public:
    MappedDrive();
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

} // namespace dicttest
