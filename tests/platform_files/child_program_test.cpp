// Child programs: found by their DOS path, run without a shell.
#include "platform/child_program.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>

namespace filestest {
namespace {

class ChildPrograms : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MapLetters("A");
        MakeScript("a/bin/CHILD.EXE", "printf '%s|' \"$#\" \"$@\" > \"$0.out\"\nexit 7\n");
        MakeScript("a/bin/tool", "exit 3\n");
        MakeFile("a/bin/plain.com", "not executable");
        MakeScript("a/bin/run.bat", "exit 0\n");
    }
    void MakeScript(const std::string& relative, const std::string& body) {
        MakeFile(relative, "#!/bin/sh\n" + body);
        std::filesystem::permissions(Host(relative), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
};

TEST_F(ChildPrograms, RunsAndGivesTheExitCode) {
    int exitCode = -1;
    ASSERT_EQ(platform::ExecProgram("A:\\BIN\\CHILD.EXE", "  one  two;x \t\"q r\"", exitCode),
              platform::dosOk);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/bin/CHILD.EXE.out")), "4|one|two;x|\"q|r\"|")
        << "split at spaces, no shell";
    ASSERT_EQ(platform::ExecProgram("a:\\bin\\tool.exe", "", exitCode), platform::dosOk);
    EXPECT_EQ(exitCode, 3) << "the host executable without extension";
}

TEST_F(ChildPrograms, StartErrors) {
    struct Case {
        const char* path;
        platform::DosError error;
    };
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
