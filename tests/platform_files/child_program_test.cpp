// Child programs: found by their DOS path, run without a shell.
#include "platform/child_program.h"
#include "platform/dos_files.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>

namespace filestest {
namespace {

// Drive A with a bin directory of small shell scripts standing for programs, each made to end in
// its own way.
class ChildPrograms : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MapLetters("A");
        // Writes the number of its arguments and then the arguments, each followed by a bar, to a
        // file beside itself. printf repeats its format until the arguments are used up.
        MakeScript("a/bin/CHILD.EXE", "printf '%s|' \"$#\" \"$@\" > \"$0.out\"\nexit 7\n");
        MakeScript("a/bin/tool", "exit 3\n");
        // Made without the execute bit, unlike the scripts around it.
        MakeFile("a/bin/plain.com", "not executable");
        MakeScript("a/bin/run.bat", "exit 0\n");
    }
    // The first line lets the kernel start the file directly. The execute bit is added to the
    // permissions MakeFile left, so the script stays readable for sh.
    void MakeScript(const std::string& relative, const std::string& body) {
        MakeFile(relative, "#!/bin/sh\n" + body);
        std::filesystem::permissions(Host(relative), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
};

TEST_F(ChildPrograms, RunsAndGivesTheExitCode) {
    int exitCode = -1;
    // Runs of spaces and the tab separate arguments, and the quotes do not hold "q r" together.
    // That leaves four: one, two;x, "q and r". A shell would have ended the command at the
    // semicolon.
    ASSERT_EQ(platform::ExecProgram("A:\\BIN\\CHILD.EXE", "  one  two;x \t\"q r\"", exitCode),
              platform::dosOk);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/bin/CHILD.EXE.out")), "4|one|two;x|\"q|r\"|")
        << "split at spaces, no shell";
    ASSERT_EQ(platform::ExecProgram("a:\\bin\\tool.exe", "", exitCode), platform::dosOk);
    EXPECT_EQ(exitCode, 3) << "the host executable without extension";
}

// A file this program has open for reading and writing, through the disk
// cache: the child finds the changes on the disk, and this program finds
// what the child added.
TEST_F(ChildPrograms, SeesTheCachedFileAndIsSeenAfter) {
    MakeFile("a/data.bin", std::string(1000, '.'));
    MakeScript("a/bin/ADD.EXE", "d=$(dirname \"$0\")/..\ncp \"$d/data.bin\" \"$d/seen.bin\"\n"
                                "printf CHILD >> \"$d/data.bin\"\n");
    platform::FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", platform::OpenMode::readWrite, file),
              platform::dosOk);
    char bytes[5];
    std::uint32_t got = 0;
    // Reads the last five bytes, so the cache has met the file's old end before the child moves
    // it.
    ASSERT_EQ(platform::ReadFileAt(file, 995, bytes, 5, got), platform::dosOk);
    ASSERT_EQ(platform::WriteFileAt(file, 100, "NEW", 3), platform::dosOk);
    int exitCode = -1;
    ASSERT_EQ(platform::ExecProgram("A:\\BIN\\ADD.EXE", "", exitCode), platform::dosOk);
    // The child copied the file before adding to it, so this is what lay on the disk when it
    // started.
    EXPECT_EQ(testsupport::ReadBytes(Host("a/seen.bin")),
              std::string(100, '.') + "NEW" + std::string(897, '.'));
    std::uint32_t size = 0;
    EXPECT_EQ(platform::FileSize(file, size), platform::dosOk);
    EXPECT_EQ(size, 1005u);
    // Crosses the old end at 1000: two dots from 998 and 999, then the first three letters the
    // child added.
    EXPECT_EQ(platform::ReadFileAt(file, 998, bytes, 5, got), platform::dosOk);
    EXPECT_EQ(std::string(bytes, got), "..CHI");
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

TEST_F(ChildPrograms, StartErrors) {
    struct Case {
        const char* path;
        platform::DosError error;
    };
    // RUN.BAT has its execute bit and is still refused, by its kind; PLAIN.COM is refused for
    // lacking the bit. B is not mapped.
    const Case cases[] = {
        {"A:\\BIN\\NONE.EXE", platform::dosFileNotFound},
        {"A:\\NODIR\\CHILD.EXE", platform::dosPathNotFound},
        {"A:\\BIN\\PLAIN.COM", platform::dosAccessDenied},
        {"A:\\BIN\\RUN.BAT", platform::dosInvalidFormat},
        {"B:\\CHILD.EXE", platform::dosInvalidDrive},
    };
    for (const Case& c : cases) {
        int exitCode = -1;
        EXPECT_EQ(platform::ExecProgram(c.path, "", exitCode), c.error) << c.path;
    }
}

} // namespace
} // namespace filestest
