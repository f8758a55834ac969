// Open files, their table of handles, and the calls that change directories.
#include "platform/dos_files.h"
#include "tests/platform_files/files_fixture.h"

#include "platform/text_file.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace filestest {
namespace {

using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;

// Each test starts with ten known bytes in a file on A: and an empty B:. The host name is lower
// case while the tests open DATA.BIN, so every such open also relies on names matching in any
// case.
class OpenFiles : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/data.bin", "0123456789");
        MapLetters("AB");
    }
};

// The position goes 0 to 4 with the first read, stays there through ReadFileAt, reaches 6 with the
// second read and 8 with the write of "ab". The calls ending in At neither use it nor move it.
TEST_F(OpenFiles, ReadWriteSeekAndSize) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, file), platform::dosOk);
    char buffer[16] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(platform::ReadFile(file, buffer, 4, got), platform::dosOk);
    EXPECT_EQ(std::string(buffer, got), "0123");
    // Asks for 16 bytes where only two are left: a short read at the end of the file is a success,
    // and only the count tells.
    EXPECT_EQ(platform::ReadFileAt(file, 8, buffer, 16, got), platform::dosOk);
    EXPECT_EQ(std::string(buffer, got), "89");
    EXPECT_EQ(platform::ReadFile(file, buffer, 2, got), platform::dosOk);
    EXPECT_EQ(std::string(buffer, got), "45") << "ReadFileAt leaves the position";
    EXPECT_EQ(platform::WriteFile(file, "ab", 2), platform::dosOk);
    // The file ends at 10, so a write at 12 leaves a gap. Bytes 10 and 11 must read as zeros, and
    // the size becomes 13.
    EXPECT_EQ(platform::WriteFileAt(file, 12, "Z", 1), platform::dosOk);
    EXPECT_EQ(platform::SeekFile(file, 9), platform::dosOk);
    EXPECT_EQ(platform::ReadFile(file, buffer, 16, got), platform::dosOk);
    // The length is given because the text holds zero bytes; without it the expected string would
    // stop after "9".
    EXPECT_EQ(std::string(buffer, got), std::string("9\0\0Z", 4));
    EXPECT_EQ(platform::ReadFile(file, buffer, 16, got), platform::dosOk);
    EXPECT_EQ(got, 0u);
    std::uint32_t size = 0;
    EXPECT_EQ(platform::FileSize(file, size), platform::dosOk);
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_EQ(file.slot, -1);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), std::string("012345ab89\0\0Z", 13));
}

// A program file made on the disk can be started from there; data files are
// made without execute bits.
TEST_F(OpenFiles, ProgramFilesAreMadeExecutable) {
    struct Case {
        const char* dosName;
        const char* hostName;
        bool executable;
    };
    // The extension decides, in upper or lower case: .EXE and .com get the execute bit, while .BAT
    // and a name without an extension do not. The new host file takes the name with its case as
    // given.
    const Case cases[] = {{"A:\\PROG.EXE", "a/PROG.EXE", true},
                          {"A:\\tool.com", "a/tool.com", true},
                          {"A:\\RUN.BAT", "a/RUN.BAT", false},
                          {"A:\\NOTES", "a/NOTES", false}};
    for (const Case& c : cases) {
        FileHandle file;
        ASSERT_EQ(platform::CreateFile(c.dosName, file), platform::dosOk) << c.dosName;
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        auto permissions = std::filesystem::status(Host(c.hostName)).permissions();
        EXPECT_EQ((permissions & std::filesystem::perms::owner_exec) !=
                      std::filesystem::perms::none,
                  c.executable)
            << c.dosName;
    }
}

TEST_F(OpenFiles, ModesAndClosedHandles) {
    FileHandle file;
    char buffer[4];
    std::uint32_t got = 0;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, file), platform::dosOk);
    EXPECT_EQ(platform::WriteFile(file, "x", 1), platform::dosAccessDenied);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    // Opening for writing does not empty the file: one byte written at the start leaves the other
    // nine, as the check of "x123456789" shows.
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::writeOnly, file), platform::dosOk);
    EXPECT_EQ(platform::ReadFile(file, buffer, 4, got), platform::dosAccessDenied);
    EXPECT_EQ(platform::WriteFile(file, "x", 1), platform::dosOk);
    // CloseFile sets the slot to -1, so the number is saved first. It is needed to build a second
    // handle that names a slot no longer in use.
    const int slot = file.slot;
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_EQ(file.slot, -1) << "closed by CloseFile";
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), "x123456789") << "write keeps the rest";
    FileHandle stale{slot};
    EXPECT_EQ(platform::ReadFile(stale, buffer, 4, got), platform::rtFileNotOpen);
    EXPECT_EQ(platform::CloseFile(stale), platform::rtFileNotOpen);
    EXPECT_EQ(platform::CloseFile(file), platform::rtFileNotOpen) << "closed once";
    // Besides a closed slot, a handle that was never opened and a number far beyond the fifteen
    // places must be refused rather than used to index the table.
    EXPECT_EQ(platform::SeekFile(FileHandle{}, 0), platform::rtFileNotOpen);
    EXPECT_EQ(platform::WriteFile(FileHandle{99}, "x", 1), platform::rtFileNotOpen);
}

// The limit counts handles, not files, since the same file is opened fifteen times. Both opening
// and creating meet it, and one close makes room for exactly the next open.
TEST_F(OpenFiles, FifteenHandlesForTheProgram) {
    std::vector<FileHandle> files(15);
    for (FileHandle& file : files)
        ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, file), platform::dosOk);
    FileHandle extra;
    EXPECT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, extra),
              platform::dosTooManyOpenFiles);
    EXPECT_EQ(platform::CreateFile("A:\\NEW.BIN", extra), platform::dosTooManyOpenFiles);
    EXPECT_EQ(platform::CloseFile(files[3]), platform::dosOk);
    EXPECT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, extra), platform::dosOk);
    // A handle owns its open file, so it is moved and not copied. Afterwards the vector again
    // holds all fifteen, and the loop closes each one once.
    files[3] = std::move(extra);
    for (FileHandle& file : files)
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

// No handle here is closed by a call. The inner scope fills all fifteen places, and when it ends
// the handles' destructors must both write back what was held and free the places.
TEST_F(OpenFiles, AHandleThatGoesClosesItsFile) {
    {
        std::vector<FileHandle> files(15);
        ASSERT_EQ(platform::CreateFile("A:\\new.bin", files[0]), platform::dosOk);
        for (std::size_t i = 1; i < files.size(); ++i)
            ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, files[i]),
                      platform::dosOk);
        ASSERT_EQ(platform::WriteFile(files[0], "held", 4), platform::dosOk);
        // The table is full at this point, so this also shows that a move takes no place of its
        // own. The source is left with slot -1, and its destructor then has nothing to close.
        FileHandle moved = std::move(files[0]);
        EXPECT_EQ(files[0].slot, -1) << "the file went with the move";
        files[0] = std::move(moved);
        EXPECT_EQ(moved.slot, -1);
        // All fifteen places are taken, so this open can succeed only if the file the handle
        // already had is closed before a place is looked for.
        ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, files[1]), platform::dosOk)
            << "a file opened on an open handle closes the one it had";
    }
    EXPECT_EQ(testsupport::ReadBytes(Host("a/new.bin")), "held") << "written back as it closed";
    // Fifteen opens in a row succeed only if every place from the scope above was given back; a
    // single leaked one would make the last open fail.
    std::vector<FileHandle> files(15);
    for (FileHandle& file : files)
        EXPECT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, file), platform::dosOk);
}

TEST_F(OpenFiles, AFileWithoutWriteBitsIsReadOnly) {
    MakeFile("a/locked.txt", "keep");
    MakeReadOnly("a/locked.txt");
    FileHandle file;
    EXPECT_EQ(platform::OpenFile("A:\\LOCKED.TXT", OpenMode::writeOnly, file),
              platform::dosAccessDenied);
    EXPECT_EQ(platform::OpenFile("A:\\LOCKED.TXT", OpenMode::readWrite, file),
              platform::dosAccessDenied);
    // Creating over an existing file would empty it, so the missing write bits must stop it just
    // as they stop an open for writing.
    EXPECT_EQ(platform::CreateFile("A:\\locked.txt", file), platform::dosAccessDenied);
    // POSIX lets a file be unlinked when its directory is writable, whatever the file's own bits
    // say. The refusal therefore has to come from the platform layer's own look at the file.
    EXPECT_EQ(platform::DeleteFile("A:\\LOCKED.TXT"), platform::dosAccessDenied);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/locked.txt")), "keep");
    ASSERT_EQ(platform::OpenFile("A:\\LOCKED.TXT", OpenMode::readOnly, file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

TEST_F(OpenFiles, ADirectoryWithoutWriteBitsIsWriteProtected) {
    MakeFile("a/disk/old.txt", "old");
    MakeReadOnly("a/disk");
    FileHandle file;
    EXPECT_EQ(platform::CreateFile("A:\\DISK\\NEW.TXT", file), platform::dosAccessDenied);
    EXPECT_EQ(platform::MakeDirectory("A:\\DISK\\SUB"), platform::dosAccessDenied);
    EXPECT_EQ(platform::RenameFile("A:\\DISK\\OLD.TXT", "A:\\DISK\\NEW.TXT"),
              platform::dosAccessDenied);
    // The source directory is writable here and only the target is not, so a rename has to respect
    // both ends.
    EXPECT_EQ(platform::RenameFile("A:\\DATA.BIN", "A:\\DISK\\DATA.BIN"),
              platform::dosAccessDenied);
    EXPECT_EQ(platform::DeleteFile("A:\\DISK\\OLD.TXT"), platform::dosAccessDenied);
    EXPECT_TRUE(std::filesystem::exists(Host("a/disk/old.txt")));
    EXPECT_FALSE(std::filesystem::exists(Host("a/disk/NEW.TXT")));
}

TEST_F(OpenFiles, RenameDeleteAndMakeDirectory) {
    struct Case {
        const char* from;
        const char* to;
        DosError error;
    };
    MakeFile("a/other.txt");
    MakeFile("a/dir/inner.txt");
    // The rows run in order and build on each other: the file moved by the first row is the source
    // of the second, and the last row renames the directory that now holds it. A: and B: lie in
    // the same temporary directory, so the "not same device" answer comes from the drive letters
    // and not from the host. An existing target is refused, where a plain POSIX rename would
    // replace it.
    const Case renames[] = {
        {"A:\\DATA.BIN", "A:\\Moved.Bin", platform::dosOk},
        {"A:\\MOVED.BIN", "A:\\DIR\\DATA.BIN", platform::dosOk},
        {"A:\\MISSING.TXT", "A:\\X.TXT", platform::dosFileNotFound},
        {"A:\\NODIR\\X.TXT", "A:\\X.TXT", platform::dosPathNotFound},
        {"A:\\OTHER.TXT", "A:\\NODIR\\X.TXT", platform::dosPathNotFound},
        {"A:\\OTHER.TXT", "A:\\DIR\\INNER.TXT", platform::dosAccessDenied},
        {"A:\\OTHER.TXT", "B:\\OTHER.TXT", platform::dosNotSameDevice},
        {"A:\\OTHER.TXT", "A:\\BAD*", platform::dosPathNotFound},
        {"A:\\DIR", "A:\\FOLDER", platform::dosOk},
    };
    for (const Case& c : renames)
        EXPECT_EQ(platform::RenameFile(c.from, c.to), c.error) << c.from << " -> " << c.to;
    EXPECT_TRUE(std::filesystem::exists(Host("a/FOLDER/DATA.BIN")));

    EXPECT_EQ(platform::DeleteFile("A:\\FOLDER\\DATA.BIN"), platform::dosOk);
    EXPECT_FALSE(std::filesystem::exists(Host("a/FOLDER/DATA.BIN")));
    EXPECT_EQ(platform::DeleteFile("A:\\FOLDER\\DATA.BIN"), platform::dosFileNotFound);
    EXPECT_EQ(platform::DeleteFile("A:\\NODIR\\DATA.BIN"), platform::dosPathNotFound);
    EXPECT_EQ(platform::DeleteFile("A:\\FOLDER"), platform::dosAccessDenied);

    EXPECT_EQ(platform::MakeDirectory("A:\\NewDir"), platform::dosOk);
    EXPECT_TRUE(std::filesystem::is_directory(Host("a/NewDir")));
    // NewDir exists in another case and other.txt is a file, since every rename of it above
    // failed. Either one takes the name, and the root always exists.
    EXPECT_EQ(platform::MakeDirectory("A:\\NEWDIR"), platform::dosAccessDenied);
    EXPECT_EQ(platform::MakeDirectory("A:\\OTHER.TXT"), platform::dosAccessDenied);
    EXPECT_EQ(platform::MakeDirectory("A:\\NODIR\\SUB"), platform::dosPathNotFound);
    EXPECT_EQ(platform::MakeDirectory("A:\\"), platform::dosAccessDenied);
}

TEST_F(OpenFiles, AFullDiskIsAWriteError) {
    MakeDir("a/tiny");
    // Mounting needs privileges that an ordinary user lacks, so the test is skipped there. Nothing
    // is mounted yet, so there is nothing to undo.
    if (mount("tmpfs", Host("a/tiny").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    FileHandle file;
    DosError error = platform::CreateFile("A:\\TINY\\BIG.BIN", file);
    std::vector<char> block(16 * 1024, 'x');
    DosError writeError = platform::dosOk;
    // Offers up to 16 blocks of 16 KB, 256 KB in all, to a file system of 64 KB, so some write
    // must fail. The loop stops at the first error and keeps it for the check below.
    for (int i = 0; i < 16 && error == platform::dosOk && writeError == platform::dosOk; ++i)
        writeError =
            platform::WriteFile(file, block.data(), static_cast<std::uint32_t>(block.size()));
    if (error == platform::dosOk) {
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    }
    // The file is closed first because a file system with an open file cannot be unmounted. The
    // fatal check waits until after this call, as it returns from the test and would leave the
    // mount behind.
    umount(Host("a/tiny").c_str());
    ASSERT_EQ(error, platform::dosOk);
    EXPECT_EQ(writeError, platform::rtDiskWriteError);
}

// The host's limit on the size of a file stands for a full disk, for any user.
TEST_F(OpenFiles, WritingPastTheSizeLimitIsAWriteError) {
    struct sigaction ignore {
    }, previous{};
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the platform layer can turn into a DOS one.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so that an ordinary user can raise the
    // soft one again at the end.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    // With a limit of 4096 bytes, the first 3000 fit, the second 3000 would end at 6000, and the
    // write at 8000 begins beyond it. The text line of 5000 characters passes the limit in one
    // call.
    std::vector<char> block(3000, 'x');
    FileHandle file;
    DosError created = platform::CreateFile("A:\\FULL.BIN", file);
    DosError first = platform::WriteFile(file, block.data(), 3000);
    DosError second = platform::WriteFile(file, block.data(), 3000);
    DosError at = platform::WriteFileAt(file, 8000, block.data(), 10);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    platform::TextFile text;
    DosError textCreated = platform::CreateTextWrite("A:\\FULL.TXT", text);
    DosError line = platform::WriteTextLine(text, std::string(5000, 't'));
    EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);

    // The limit and the signal's handling belong to the whole process, so they are restored before
    // the results are judged. A fatal check made earlier would leave them in force for the tests
    // that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    ASSERT_EQ(created, platform::dosOk);
    EXPECT_EQ(first, platform::dosOk);
    EXPECT_EQ(second, platform::rtDiskWriteError);
    EXPECT_EQ(at, platform::rtDiskWriteError);
    ASSERT_EQ(textCreated, platform::dosOk);
    EXPECT_EQ(line, platform::rtDiskWriteError);
}

} // namespace
} // namespace filestest
