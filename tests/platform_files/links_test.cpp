// Symbolic links planted in a program's directory: DOS has none, so nothing
// is ever written through one, while a drive root that is a link works.
#include "platform/dos_files.h"
#include "platform/text_file.h"
#include "tests/platform_files/files_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace filestest {
namespace {

using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;

// Calls the DOS file services on a drive that holds one link to a real file and one to nothing,
// and judges the outcome from the host's side with stat and std::filesystem. SetUp lays out the
// tree, maps A: to it and then notes the target's mode and time in before, which
// ExpectTargetsUntouched compares with after a service has been called. The first test expects
// refusals, the second shows what may be done to a link, and the third maps A: anew to a root that
// is itself a link.
class PlantedLinks : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/data.bin", "new bytes");
        MakeFile("outside/target.txt", "precious");
        std::filesystem::create_symlink(Host("outside/target.txt"), Host("a/link.txt"));
        // A link can be made without its target. A create that followed this one would bring
        // outside/none.txt into being, which ExpectTargetsUntouched looks for.
        std::filesystem::create_symlink(Host("outside/none.txt"), Host("a/DANGLE.TXT"));
        MapLetters("A");
        // Noted once the tree is complete and before a service runs. A failed ASSERT in SetUp
        // keeps gtest from running the test body, so before is not compared while unfilled.
        ASSERT_EQ(::stat(Host("outside/target.txt").c_str(), &before), 0);
    }
    // The target of the links is as it was, and the dangling one still
    // points at nothing.
    void ExpectTargetsUntouched(const std::string& what) {
        EXPECT_EQ(testsupport::ReadBytes(Host("outside/target.txt")), "precious") << what;
        struct stat after {};
        ASSERT_EQ(::stat(Host("outside/target.txt").c_str(), &after), 0);
        // The read-only case would change this mode if it went through the link, and the case that
        // sets the time would change the seconds below.
        EXPECT_EQ(after.st_mode, before.st_mode) << what;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << what;
        EXPECT_FALSE(std::filesystem::exists(Host("outside/none.txt"))) << what;
        // is_symlink looks at the entry itself, so a create or rename that put a plain file in the
        // link's place fails here even though the target is intact.
        EXPECT_TRUE(std::filesystem::is_symlink(Host("a/link.txt"))) << what;
    }
    struct stat before {};
};

TEST_F(PlantedLinks, NoServiceWritesThroughALink) {
    struct Case {
        const char* what;
        std::function<DosError()> call;
    };
    const Case cases[] = {
        {"create over a link",
         [] {
             FileHandle file;
             return Closing(platform::CreateFile("A:\\LINK.TXT", file), file);
         }},
        {"create over a link to nothing",
         [] {
             FileHandle file;
             return Closing(platform::CreateFile("A:\\DANGLE.TXT", file), file);
         }},
        {"open for writing",
         [] {
             FileHandle file;
             return Closing(platform::OpenFile("A:\\LINK.TXT", OpenMode::writeOnly, file), file);
         }},
        {"open for reading and writing",
         [] {
             FileHandle file;
             return Closing(platform::OpenFile("a:\\link.txt", OpenMode::readWrite, file), file);
         }},
        {"a text file written",
         [] {
             platform::TextFile text;
             DosError error = platform::CreateTextWrite("A:\\LINK.TXT", text);
             // A text is open only if the create went through. It is closed then, and the error
             // returned is still the create's, which the loop below judges.
             if (error == platform::dosOk) {
                 EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
             }
             return error;
         }},
        {"rename onto a link", [] { return platform::RenameFile("A:\\DATA.BIN", "A:\\LINK.TXT"); }},
        {"rename onto a link to nothing",
         [] { return platform::RenameFile("A:\\DATA.BIN", "A:\\DANGLE.TXT"); }},
        {"set the time", [] { return platform::SetFileTime("A:\\LINK.TXT", 0x21000000); }},
        {"set read-only",
         [] { return platform::SetFileAttributes("A:\\LINK.TXT", platform::attrReadOnly); }},
    };
    // The cases share one tree that is not set up again in between, so the targets are checked
    // after each call and the message names the case that did the harm.
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), platform::dosAccessDenied) << c.what;
        ExpectTargetsUntouched(c.what);
    }
    // This file was the source of both refused renames, so it must still be there under its old
    // name with its old bytes.
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), "new bytes");
}

TEST_F(PlantedLinks, ALinkCanBeReadRenamedAndDeleted) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\LINK.TXT", OpenMode::readOnly, file), platform::dosOk);
    // Twice the 8 bytes of "precious", so got also shows that the read stopped at the target's
    // end.
    char buffer[16] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(platform::ReadFile(file, buffer, sizeof buffer, got), platform::dosOk);
    EXPECT_EQ(std::string(buffer, got), "precious");
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    // Renaming and deleting move and remove the link, not its target.
    EXPECT_EQ(platform::RenameFile("A:\\LINK.TXT", "A:\\MOVED.TXT"), platform::dosOk);
    EXPECT_TRUE(std::filesystem::is_symlink(Host("a/MOVED.TXT")));
    EXPECT_EQ(platform::DeleteFile("A:\\MOVED.TXT"), platform::dosOk);
    // symlink_status does not follow links. Asking about the path alone would answer for the
    // target instead of the entry.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host("a/MOVED.TXT"))));
    EXPECT_EQ(testsupport::ReadBytes(Host("outside/target.txt")), "precious");
}

TEST_F(PlantedLinks, ADriveRootThatIsALinkIsWrittenAsAnyDirectory) {
    MakeDir("disk");
    std::filesystem::create_directory_symlink(Host("disk"), Host("drive"));
    // Replaces the mapping from SetUp: A: now leads through the link drive to the directory disk.
    MapDrives("A=" + Host("drive").string());
    FileHandle file;
    ASSERT_EQ(platform::CreateFile("A:\\NEW.TXT", file), platform::dosOk);
    EXPECT_EQ(platform::WriteFile(file, "on the disk", 11), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_EQ(platform::RenameFile("A:\\NEW.TXT", "A:\\KEPT.TXT"), platform::dosOk);
    ASSERT_EQ(platform::OpenFile("A:\\KEPT.TXT", OpenMode::readWrite, file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    // Read by way of disk, not drive, to show that the create, write and rename reached the
    // directory behind the link.
    EXPECT_EQ(testsupport::ReadBytes(Host("disk/KEPT.TXT")), "on the disk");
}

} // namespace
} // namespace filestest
