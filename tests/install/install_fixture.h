// Shared pieces of the installer's tests in this process: a temporary hard
// disk mapped as drive C: (and the current directory), the console as at
// start, and a speech driver in this process that keeps what it is given.
#pragma once

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace installtest {

// A temporary directory that is drive C: while the object lives; speech goes
// to an in-process driver whose texts are kept in spoken.
class InstallFixture {
  public:
    InstallFixture();
    ~InstallFixture();
    InstallFixture(const InstallFixture&) = delete;
    InstallFixture& operator=(const InstallFixture&) = delete;

    const std::filesystem::path& disk() const { return dir_.path(); }
    // Row of the screen, trailing blanks removed (code page 850 bytes).
    static std::string ScreenRowBytes(int row);

    std::vector<std::string> spoken;

  private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

// The host file of a DOS name in a directory (case-insensitive); empty when
// there is none.
std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name);

} // namespace installtest
