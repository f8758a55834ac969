// A temporary directory mapped as DOS drives, with the host's current
// directory moved into it for the time of a test.
#pragma once

#include "platform/dos_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace filestest {

// A call that gets a handle closes it, so that a wrong answer leaks nothing.
inline platform::DosError Closing(platform::DosError error, platform::FileHandle& file) {
    if (error == platform::dosOk) {
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    }
    return error;
}

class MappedDrives : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets TIMBRALE_DRIVES (empty: unset) and reads it again.
    void MapDrives(const std::string& setting);
    // "A" -> <temp>/a, mapped as A:, and so on for each letter given.
    void MapLetters(const std::string& letters);
    std::filesystem::path Host(const std::string& relative) const { return dir.path() / relative; }
    // Makes a file (and its directories) below the temporary directory.
    void MakeFile(const std::string& relative, const std::string& bytes = "");
    void MakeDir(const std::string& relative);
    void ChangeTo(const std::string& relative);
    // Takes away every write bit.
    void MakeReadOnly(const std::string& relative);
    // True when the temporary directory keeps user extended attributes.
    bool XattrsWork();

    testsupport::TempDir dir;

  private:
    std::filesystem::path savedCwd;
};

} // namespace filestest
