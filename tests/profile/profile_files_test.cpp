// Loading profiles and collecting the names of matching profiles, on files in
// a temporary current directory.
#include "platform/dos_error.h"
#include "profile/profile_names.h"
#include "profile/profile_record.h"
#include "tests/profile/profile_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

using profile_test::MakeProfile;
using profile_test::ProfileBytes;

// Each test runs inside its own temporary directory, made the current one, so a bare name such as
// "STANDARD" or the pattern "*" finds just the files that test wrote.
class ProfileFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    // The current directory belongs to the whole process. TearDown runs before the fixture's
    // members are destroyed, so the process has left dir by the time it goes away.
    void TearDown() override { std::filesystem::current_path(previous); }

    void Put(const std::string& name, std::size_t size) {
        testsupport::WriteBytes(dir / name, std::string(size, '\x11'));
    }
    // Directory order is unspecified, so a result with several names is sorted before it is
    // compared.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir dir;
    std::filesystem::path previous;
};

TEST_F(ProfileFilesTest, LoadsTheRecordInFileOrder) {
    const ProfileRecord written = MakeProfile({{0, 0x76}, {1, 0x05}, {2, 0x3B}, {1399, 0xAB}});
    testsupport::WriteBytes(dir / "STANDARD.PFL", ProfileBytes(written));
    // The stray 7 at offset 500 is zero in the file, so the comparison fails unless loading
    // overwrites the old contents.
    ProfileRecord record = MakeProfile({{500, 7}});
    ASSERT_EQ(LoadProfile("STANDARD", record), platform::dosOk);
    EXPECT_EQ(record.bytes, written.bytes);
}

TEST_F(ProfileFilesTest, LoadsNoMoreThanTheRecordFromALongerFile) {
    std::string bytes(1500, '\x22');
    // Offset 1399 is the last byte that fits the record; the 100 bytes after it have nowhere to
    // go.
    bytes[1399] = '\x33';
    testsupport::WriteBytes(dir / "LONG.PFL", bytes);
    ProfileRecord record;
    ASSERT_EQ(LoadProfile("LONG", record), platform::dosOk);
    EXPECT_EQ(record.bytes[0], 0x22);
    EXPECT_EQ(record.bytes[1399], 0x33);
}

TEST_F(ProfileFilesTest, LoadingAMissingProfileIsFileNotFound) {
    ProfileRecord record;
    EXPECT_EQ(LoadProfile("GONE", record), platform::dosFileNotFound);
}

TEST_F(ProfileFilesTest, KeepsOnlyEntriesOfTheWantedSize) {
    // The sizes 1399 and 1401 sit on either side of the wanted 1400. OTHER.TXT has the right size
    // but the wrong extension, and DIR.PFL is a directory.
    Put("STANDARD.PFL", 1400);
    Put("WORD.PFL", 1400);
    Put("OLD.PFL", 1133);
    Put("SHORT.PFL", 1399);
    Put("LONG.PFL", 1401);
    Put("OTHER.TXT", 1400);
    std::filesystem::create_directory(dir / "DIR.PFL");

    ProfileNameList list = CollectProfileNames("*", 1400);
    EXPECT_EQ(list.directory, "");
    EXPECT_EQ(Sorted(list.names), (std::vector<std::string>{"STANDARD", "WORD"}));

    list = CollectProfileNames("*", 1133);
    EXPECT_EQ(list.names, (std::vector<std::string>{"OLD"}));

    // Matching ignores case, and the name comes back as it stands on disk.
    list = CollectProfileNames("standard", 1400);
    EXPECT_EQ(list.names, (std::vector<std::string>{"STANDARD"}));

    EXPECT_TRUE(CollectProfileNames("old", 1400).names.empty());
    EXPECT_TRUE(CollectProfileNames("nothing", 1400).names.empty());
}

TEST_F(ProfileFilesTest, KeepsTheDirectoryPartOfTheArgument) {
    std::filesystem::create_directory(dir / "ANNEXE");
    Put("ANNEXE/EDITOR.PFL", 1400);
    Put("HERE.PFL", 1400);

    for (const std::string argument : {"ANNEXE\\*", "annexe/*", ".\\ANNEXE\\ED*"}) {
        const ProfileNameList list = CollectProfileNames(argument, 1400);
        // The directory is the argument's own text up to its last separator, case kept:
        // ".\ANNEXE\ED*" gives ".\ANNEXE\".
        EXPECT_EQ(list.directory, argument.substr(0, argument.find_last_of("\\/") + 1));
        EXPECT_EQ(list.names, (std::vector<std::string>{"EDITOR"})) << argument;
    }
    const ProfileNameList missing = CollectProfileNames("NOWHERE\\*", 1400);
    EXPECT_EQ(missing.directory, "NOWHERE\\");
    EXPECT_TRUE(missing.names.empty());
}

TEST_F(ProfileFilesTest, StopsAtTwoHundredNames) {
    for (int i = 0; i < 205; ++i)
        Put("P" + std::to_string(i) + ".PFL", 1400);
    const ProfileNameList list = CollectProfileNames("*", 1400);
    EXPECT_EQ(list.names.size(), maxProfileNames);
    // std::unique drops only neighbouring duplicates, hence the sort. Which names survive the cut
    // is left open.
    std::vector<std::string> unique = Sorted(list.names);
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), maxProfileNames);
}

} // namespace
