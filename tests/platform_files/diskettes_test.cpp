// A drive of several diskettes: the setting, the diskette change, and the
// current directory that stays on the drive.
#include "platform/dos_files.h"
#include "platform/host/files/drive_map.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace filestest {
namespace {

namespace host = platform::host;

// Checks a drive letter that stands for several host directories, used one at a time like
// diskettes in a drive. Each test writes TIMBRALE_DRIVES through Set, which reloads the drive map,
// then calls ChangeDiskettes and looks at the outcome through the map or through DOS file calls.
// The environment, the drive map and the working directory belong to the whole process, so
// TearDown puts them back for the next test.
class SeveralDiskettes : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"d1", "d2", "d3", "c"})
            std::filesystem::create_directories(dir / name);
        previous = std::filesystem::current_path();
    }
    void TearDown() override {
        // The process must leave the temporary tree here, because dir is destroyed only after
        // TearDown.
        std::filesystem::current_path(previous);
        unsetenv("TIMBRALE_DRIVES");
        host::LoadDriveMap();
    }
    void Set(const std::string& drives) {
        setenv("TIMBRALE_DRIVES", drives.c_str(), 1);
        host::LoadDriveMap();
    }
    std::string Disk(const char* name) const { return (dir / name).string(); }
    testsupport::TempDir dir;
    std::filesystem::path previous;
};

TEST_F(SeveralDiskettes, TheNextOneGoesInAtEachChange) {
    // The slash after d2 is deliberate: the root is expected back without it.
    Set("A=" + Disk("d1") + "|" + Disk("d2") + "/|" + Disk("d3") + ";C=" + Disk("c"));
    EXPECT_EQ(host::DriveRoot('A'), Disk("d1"));
    // Three diskettes and four changes, so the list wraps: d1 comes back after d3, then d2 again.
    for (const char* next : {"d2", "d3", "d1", "d2"}) {
        const std::vector<host::DisketteChange> changes = host::ChangeDiskettes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].drive, 'A');
        EXPECT_EQ(changes[0].root, Disk(next));
        EXPECT_EQ(host::DriveRoot('A'), Disk(next));
        EXPECT_EQ(host::DriveRoot('C'), Disk("c"));
    }
}

TEST_F(SeveralDiskettes, ADriveOfOneDirectoryIsNeverChanged) {
    Set("A=" + Disk("d1") + ";C=" + Disk("c"));
    EXPECT_TRUE(host::ChangeDiskettes().empty());
    EXPECT_EQ(host::DriveRoot('A'), Disk("d1"));
    // A later entry for the letter wins, the diskettes with it.
    Set("A=" + Disk("d1") + "|" + Disk("d2") + ";A=" + Disk("d3"));
    EXPECT_TRUE(host::ChangeDiskettes().empty());
    EXPECT_EQ(host::DriveRoot('A'), Disk("d3"));
}

TEST_F(SeveralDiskettes, AChildProgramFindsTheDisketteInTheDrive) {
    // No drive of several diskettes: the child gets the setting as it was.
    Set("A=" + Disk("d1") + ";C=" + Disk("c"));
    EXPECT_EQ(host::DriveSettingNow(), "");
    // The lower-case letter and C before A show that the text is rebuilt, with capital letters in
    // drive order.
    Set("C=" + Disk("c") + ";a=" + Disk("d1") + "|" + Disk("d2") + "|" + Disk("d3"));
    EXPECT_EQ(host::DriveSettingNow(),
              "A=" + Disk("d1") + "|" + Disk("d2") + "|" + Disk("d3") + ";C=" + Disk("c"));
    host::ChangeDiskettes();
    host::ChangeDiskettes();
    // Two changes turn d1|d2|d3 into d3|d1|d2: the diskette in the drive leads and the cycle keeps
    // its order.
    EXPECT_EQ(host::DriveSettingNow(),
              "A=" + Disk("d3") + "|" + Disk("d1") + "|" + Disk("d2") + ";C=" + Disk("c"));
}

TEST_F(SeveralDiskettes, TheCurrentDirectoryStaysOnTheDrive) {
    Set("A=" + Disk("d1") + "|" + Disk("d2") + ";C=" + Disk("c"));
    std::filesystem::create_directories(dir / "d1" / "SUB");
    testsupport::WriteBytes(dir / "d2" / "SUB.TXT", "on diskette 2");
    std::filesystem::current_path(dir / "d1");
    host::ChangeDiskettes();
    char drive = 0;
    ASSERT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'A');
    std::string current;
    ASSERT_EQ(platform::GetCurrentDirectory(0, current), platform::dosOk);
    EXPECT_EQ(current, "");
    // A relative name is on the diskette in the drive now.
    platform::FileHandle file;
    // SUB.TXT exists only on d2, so the open succeeds only if the change moved the current
    // directory along.
    ASSERT_EQ(platform::OpenFile("SUB.TXT", platform::OpenMode::readOnly, file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

} // namespace
} // namespace filestest
