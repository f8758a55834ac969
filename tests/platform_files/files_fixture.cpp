/*
 * Points a drive map into a test's own temporary directory and puts the process back afterwards.
 * The map travels through an environment variable, which is process-wide like the current
 * directory, so TearDown undoes both; otherwise later tests in the same process would inherit
 * them. Files are made through host paths, so a test can prepare them before or after it maps a
 * drive.
 */
#include <gtest/gtest.h>

#include "tests/platform_files/files_fixture.h"

#include "platform/host/files/drive_map.h"

#include <cstdlib>
#include <sys/xattr.h>

namespace filestest {

void MappedDrives::SetUp() {
    savedCwd = std::filesystem::current_path();
}

void MappedDrives::TearDown() {
    std::filesystem::current_path(savedCwd);
    MapDrives("");
}

void MappedDrives::MapDrives(const std::string& setting) {
    if (setting.empty())
        unsetenv("TIMBRALE_DRIVES");
    else
        setenv("TIMBRALE_DRIVES", setting.c_str(), 1);
    platform::host::LoadDriveMap();
}

void MappedDrives::MapLetters(const std::string& letters) {
    std::string setting;
    for (char letter : letters) {
        // The shift keeps the distance from 'A', so letters must be upper case: "AB" gives
        // "A=<temp>/a;B=<temp>/b".
        std::string name(1, static_cast<char>(letter - 'A' + 'a'));
        std::filesystem::create_directories(Host(name));
        if (!setting.empty())
            setting += ";";
        setting += std::string(1, letter) + "=" + Host(name).string();
    }
    MapDrives(setting);
}

void MappedDrives::MakeFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories(Host(relative).parent_path());
    testsupport::WriteBytes(Host(relative), bytes);
}

void MappedDrives::MakeDir(const std::string& relative) {
    std::filesystem::create_directories(Host(relative));
}

void MappedDrives::ChangeTo(const std::string& relative) {
    std::filesystem::current_path(Host(relative));
}

void MappedDrives::MakeReadOnly(const std::string& relative) {
    using std::filesystem::perms;
    std::filesystem::permissions(Host(relative),
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

bool MappedDrives::XattrsWork() {
    MakeFile("xattr-probe");
    std::string probe = Host("xattr-probe").string();
    // Support for user attributes depends on the file system, so it is tried on a real file; flags
    // of 0 create or replace the attribute.
    bool works = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    std::filesystem::remove(Host("xattr-probe"));
    return works;
}

} // namespace filestest
