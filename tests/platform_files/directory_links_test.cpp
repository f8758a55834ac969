// Directory links planted inside a drive: nothing is ever written through
// one, by the file services and by the programs that write, while reading
// through one works as before.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "tests/convert/profile_fixtures.h"
#include "tests/platform_files/files_fixture.h"
#include "tests/support/run_binary.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace filestest {
namespace {

namespace fs = std::filesystem;
using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;

// Every file below a directory with its bytes, mode and time.
struct FileState {
    std::string bytes;
    // Taken whole from lstat, with the type bits, so a file replaced by a link or a directory
    // shows as a change as well as new permissions do.
    mode_t mode = 0;
    long time = 0;
    // Lets two maps of a tree be compared with one ==, names included.
    bool operator==(const FileState&) const = default;
};
// Takes a picture of a tree, keyed by the path below its top. The iterator does not descend into
// directory links and lstat describes a link itself, so nothing beyond the tree gets in. The top
// directory has no entry of its own.
std::map<std::string, FileState> TreeState(const fs::path& top) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        struct stat info {};
        // An entry that can no longer be examined is left out, which a comparison then shows as a
        // missing name.
        if (lstat(entry.path().c_str(), &info) != 0)
            continue;
        // Directories and links keep empty bytes; their mode and time are still compared.
        FileState state{"", info.st_mode, static_cast<long>(info.st_mtim.tv_sec)};
        if (S_ISREG(info.st_mode))
            state.bytes = testsupport::ReadBytes(entry.path());
        files[fs::relative(entry.path(), top).string()] = state;
    }
    return files;
}

// Drive A holds a real directory, REAL, and a link, LINKED, to a directory beside the drive. The
// tests try to change what lies behind the link and compare it with the picture taken at the
// start.
class DirectoryLinks : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("outside/FILE.TXT", "precious");
        MakeFile("outside/SUB/DEEP.TXT", "deep");
        MakeFile("a/REAL/FILE.TXT", "inside");
        fs::create_directory_symlink(Host("outside"), Host("a/LINKED"));
        MapLetters("A");
        // Taken last, when the tree outside is complete; anything made there later would count as
        // damage.
        before = TreeState(Host("outside"));
    }
    void ExpectOutsideUntouched(const std::string& what) {
        EXPECT_EQ(TreeState(Host("outside")), before) << what;
    }
    std::map<std::string, FileState> before;
};

TEST_F(DirectoryLinks, NoServiceWritesThroughADirectoryLink) {
    struct Case {
        const char* what;
        std::function<DosError()> call;
    };
    const Case cases[] = {
        {"create a file",
         [] {
             // The name is new, so a create that got through would show as an extra entry outside.
             FileHandle file;
             return Closing(platform::CreateFile("A:\\LINKED\\NEW.TXT", file), file);
         }},
        {"create over a file",
         [] {
             // Creating over a file empties it, so "precious" would be lost even if nothing were
             // written afterwards.
             FileHandle file;
             return Closing(platform::CreateFile("A:\\LINKED\\FILE.TXT", file), file);
         }},
        {"a link deeper down",
         [] {
             // The last directory, SUB, is a real one; the link is a step earlier. A check of the
             // last directory alone would let this through.
             FileHandle file;
             return Closing(platform::CreateFile("A:\\LINKED\\SUB\\DEEP.TXT", file), file);
         }},
        {"open for writing",
         [] {
             FileHandle file;
             return Closing(platform::OpenFile("A:\\LINKED\\FILE.TXT", OpenMode::writeOnly, file),
                            file);
         }},
        {"open for reading and writing",
         [] {
             FileHandle file;
             // In lower case, so the refusal must also hold when the names on the disk are spelled
             // differently from those asked for.
             return Closing(platform::OpenFile("a:\\linked\\file.txt", OpenMode::readWrite, file),
                            file);
         }},
        {"rename inside it",
         [] { return platform::RenameFile("A:\\LINKED\\FILE.TXT", "A:\\LINKED\\MOVED.TXT"); }},
        {"rename out of it",
         [] { return platform::RenameFile("A:\\LINKED\\FILE.TXT", "A:\\MOVED.TXT"); }},
        {"rename into it",
         [] { return platform::RenameFile("A:\\REAL\\FILE.TXT", "A:\\LINKED\\NEW.TXT"); }},
        {"delete", [] { return platform::DeleteFile("A:\\LINKED\\FILE.TXT"); }},
        {"make a directory", [] { return platform::MakeDirectory("A:\\LINKED\\NEWDIR"); }},
        {"set the time", [] { return platform::SetFileTime("A:\\LINKED\\FILE.TXT", 0x21000000); }},
        {"set read-only",
         [] {
             return platform::SetFileAttributes("A:\\LINKED\\FILE.TXT", platform::attrReadOnly);
         }},
        {"set the time of a directory",
         [] { return platform::SetFileTime("A:\\LINKED\\SUB", 0x21000000); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), platform::dosAccessDenied) << c.what;
        // Compared after each call, so damage is reported with the service that did it; an error
        // code alone would not show a change made before the refusal.
        ExpectOutsideUntouched(c.what);
    }
    // The refused rename into the link must also have left its source where it was.
    EXPECT_EQ(testsupport::ReadBytes(Host("a/REAL/FILE.TXT")), "inside");
}

TEST_F(DirectoryLinks, ReadingThroughADirectoryLinkWorks) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\LINKED\\SUB\\DEEP.TXT", OpenMode::readOnly, file),
              platform::dosOk);
    char buffer[8] = {};
    std::uint32_t got = 0;
    // The buffer has 8 bytes and the file 4, so the count tells where the text ends.
    EXPECT_EQ(platform::ReadFile(file, buffer, sizeof buffer, got), platform::dosOk);
    EXPECT_EQ(std::string(buffer, got), "deep");
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    platform::SearchRec search;
    // SUB lies in the same directory, but attribute 0 does not ask for directories, so the one
    // file is what the search gives.
    ASSERT_EQ(platform::FindFirst("A:\\LINKED\\*.*", 0, search), platform::dosOk);
    EXPECT_EQ(search.entry.name, "FILE.TXT");
    std::uint32_t time = 0;
    EXPECT_EQ(platform::GetFileTime("A:\\LINKED\\FILE.TXT", time), platform::dosOk);
    std::uint8_t attributes = 0;
    EXPECT_EQ(platform::GetFileAttributes("A:\\LINKED\\SUB", attributes), platform::dosOk);
    EXPECT_EQ(attributes & platform::attrDirectory, platform::attrDirectory);
}

// The current directory is taken as it is, even when a link led into it;
// links below it are refused.
TEST_F(DirectoryLinks, TheCurrentDirectoryBehindALinkIsWritten) {
    // The host now stands in the outside directory itself. C is mapped to that directory, so the
    // current directory belongs to a drive by its real path and not just through A's link.
    ChangeTo("a/LINKED");
    MapDrives("A=" + Host("a").string() + ";C=" + Host("outside").string());
    FileHandle file;
    // A bare name starts at the current directory, so no link is passed on the way and the file is
    // made.
    ASSERT_EQ(platform::CreateFile("HERE.TXT", file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(fs::is_regular_file(Host("outside/HERE.TXT")));
    // A link back into drive A's own tree is refused just the same: what counts is the link on the
    // way, not where it leads.
    fs::create_directory_symlink(Host("a/REAL"), Host("outside/BACK"));
    EXPECT_EQ(platform::CreateFile("BACK\\NEW.TXT", file), platform::dosAccessDenied);
    EXPECT_FALSE(fs::exists(Host("a/REAL/NEW.TXT")));
}

// A link swapped in and out of a directory's place, or of the file's own
// place, while the services change the file: whatever the moment, the
// outside file stays as it was.
TEST_F(DirectoryLinks, ALinkSwappedInDuringAChangeIsNeverFollowed) {
    MakeFile("a/SWAP/FILE.TXT", "inside");
    fs::create_directory_symlink(Host("outside"), Host("a/other"));
    // Leads straight to the outside file, for the case where the last name of the path is what
    // gets exchanged.
    fs::create_symlink(Host("outside/FILE.TXT"), Host("a/SWAP/other.txt"));
    struct Case {
        const char* what;
        const char* directory; // where the two names are exchanged
        const char* name;
        const char* link;
    };
    const Case cases[] = {
        {"a directory on the way", "a", "SWAP", "other"},
        {"the file itself", "a/SWAP", "FILE.TXT", "other.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> stop{false};
        // The exchange works from this handle of the parent directory, so it does not look up the
        // path again each time. O_PATH is enough for that, as nothing is read from it.
        int fd = open(Host(c.directory).c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        // Until the join below nothing may leave the loop early: destroying a thread that is still
        // joinable ends the whole program. That is why no ASSERT stands in between.
        std::thread swapper([&] {
            while (!stop)
                renameat2(fd, c.name, fd, c.link, RENAME_EXCHANGE);
        });
        int refused = 0;
        for (int run = 0; run < 300; ++run) {
            // Alternates, so that the write bits have to change from one round to the next and a
            // change that went through the link would show in the outside file's mode.
            const std::uint8_t attributes =
                run % 2 == 0 ? platform::attrReadOnly : platform::attrArchive;
            if (platform::SetFileAttributes("A:\\SWAP\\FILE.TXT", attributes) != platform::dosOk)
                ++refused;
            if (platform::SetFileTime("A:\\SWAP\\FILE.TXT", 0x21000000 + run) != platform::dosOk)
                ++refused;
            FileHandle file;
            // A create that followed the link would empty the outside file, which its bytes in the
            // picture would show.
            if (Closing(platform::CreateFile("A:\\SWAP\\FILE.TXT", file), file) != platform::dosOk)
                ++refused;
        }
        stop = true;
        // The swapper has to be finished before the names are looked at, or they could change
        // again after the check.
        swapper.join();
        // Both names back where they were.
        struct stat info {};
        // An odd number of exchanges leaves the link under the real entry's name, and one more
        // puts it right. The second case needs this: it opens a/SWAP as its directory, and through
        // a link it would exchange names in the outside directory. AT_SYMLINK_NOFOLLOW looks at
        // the entry itself, not at its target.
        if (fstatat(fd, c.name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            renameat2(fd, c.name, fd, c.link, RENAME_EXCHANGE);
        close(fd);
        ExpectOutsideUntouched(c.what);
        EXPECT_GT(refused, 0) << "the link was never met: the test proves nothing";
    }
}

// The programs that write, run as a user runs them.
class WritingPrograms : public ::testing::Test {
  protected:
    // Runs the program as a process of its own, with its drives given in the environment and its
    // runtime directory inside the test's temporary one.
    testsupport::RunResult Run(const std::string& program, const fs::path& workDir,
                               const std::string& drives, const std::vector<std::string>& args) {
        testsupport::RunOptions options;
        options.workDir = workDir;
        options.env = {{"TIMBRALE_DRIVES", drives},
                       {"TIMBRALE_RUNTIME_DIR", (dir / "runtime").string()}};
        return testsupport::RunBinary(testsupport::Program(program), args, options);
    }
    testsupport::TempDir dir;
};

TEST_F(WritingPrograms, TheInstallerWritesIntoNoLinkedFolder) {
    const fs::path diskettes = fs::path(TIMBRALE_BIN_DIR).parent_path() / "diskettes";
    // Drive A is given three directories, one for each diskette, separated by bars; a semicolon
    // starts the next drive.
    const std::string disks = "A=" + (diskettes / "disk1").string() + "|" +
                              (diskettes / "disk2").string() + "|" + (diskettes / "disk3").string();
    // The names also come in another case, since a link spelled differently on the host still
    // answers to the same DOS name.
    for (const char* folder : {"timbrale", "tmbutil", "TIMBRALE", "TmbUtil"}) {
        SCOPED_TRACE(folder);
        // Each spelling gets its own drive and outside directory, so what one run leaves cannot
        // affect the next.
        const fs::path c = dir / folder / "c";
        const fs::path outside = dir / folder / "outside";
        fs::create_directories(c);
        fs::create_directories(outside);
        // Has the name of a file on the first diskette, so an installer that followed the link
        // could overwrite it.
        testsupport::WriteBytes(outside / "STANDARD.PFL", "precious");
        fs::create_directory_symlink(outside, c / folder);
        const auto before = TreeState(outside);
        const auto run =
            Run("tmbinstall", diskettes / "disk1", disks + ";C=" + c.string(), {"KEYNOTSA", "2"});
        EXPECT_EQ(run.exitCode, 5) << run.err;
        EXPECT_NE(run.err.find("Runtime error 5"), std::string::npos) << run.err;
        EXPECT_EQ(TreeState(outside), before);
        // The link must still be there as a link, not removed and replaced by a real directory.
        EXPECT_TRUE(fs::is_symlink(c / folder));
    }
}

TEST_F(WritingPrograms, TheConvertersWriteIntoNoLinkedFolder) {
    const std::string profile =
        testsupport::ReadBytes(fs::path(TIMBRALE_BIN_DIR).parent_path() / "diskettes" / "disk1" /
                               "annexe" / "STANDARD.PFL");
    struct Case {
        const char* program;
        const char* file;
        std::string bytes;
        const char* argument;
    };
    // Each program gets a file of its own kind, named without its extension and reached through
    // the link SUB.
    const Case cases[] = {
        {"tmbdicnv", "FR.DIC", "ab=1\r\naa=2\r\n", "SUB\\FR"},
        {"tmbcnv20", "NAME.PFL", convert_test::OldProfile(), "SUB\\NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const fs::path drive = dir / c.program / "drive";
        const fs::path outside = dir / c.program / "outside";
        fs::create_directories(drive);
        fs::create_directories(outside);
        // The input itself lies behind the link, so reading it is allowed and writing the result
        // beside it is not.
        testsupport::WriteBytes(outside / c.file, c.bytes);
        fs::create_directory_symlink(outside, drive / "SUB");
        const auto before = TreeState(outside);
        // The profile converter reports the file it could not rename and
        // goes on; the dictionary converter ends with the error report.
        Run(c.program, drive, "C=" + drive.string(), {c.argument});
        // New names, missing names and changed bytes all count, so a leftover temporary file or a
        // renamed original would fail here too.
        EXPECT_EQ(TreeState(outside), before);
    }
}

} // namespace
} // namespace filestest
