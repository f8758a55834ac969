// The start of tmbdoc: the directory of the manual from the command line, the
// two messages that end it, and the exit code.
#include "tests/manual/doc_run.h"

#include <unistd.h>

namespace manual_test {
namespace {

class StartUp : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
};

TEST_F(StartUp, ContentsNotFound) {
    std::filesystem::create_directory(dir / "sub");
    // The message gives the argument in capitals with a backslash before the file name, whether
    // the directory exists (sub) or not. Two arguments count as none, so the fourth message equals
    // the first.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {{{}, "file TIMBRAL0.TXT not found..."},
                 {{"sub"}, "file SUB\\TIMBRAL0.TXT not found..."},
                 {{"nowhere\\doc"}, "file NOWHERE\\DOC\\TIMBRAL0.TXT not found..."},
                 {{"a", "b"}, "file TIMBRAL0.TXT not found..."}};
    for (const auto& c : cases) {
        const DocRun run = RunDoc(dir, c.args, "");
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(testsupport::ScreenRow(run.result.out, 1), c.message);
    }
}

// The two files differ in their only line, so row 2 shows which directory was read.
TEST_F(StartUp, DirectoryFromTheArgument) {
    std::filesystem::create_directory(dir / "DOCS");
    WriteManual(dir / "DOCS", {{"TIMBRAL0.TXT", {"IN DOCS"}}});
    WriteManual(dir.path(), {{"timbral0.txt", {"HERE"}}});
    for (const char* arg : {"docs", "DOCS", "docs/"}) {
        const DocRun run = RunDoc(dir, {arg}, escape);
        EXPECT_EQ(Row(run.Read(1), 2), "IN DOCS") << arg;
    }
    EXPECT_EQ(Row(RunDoc(dir, {}, escape).Read(1), 2), "HERE");
}

TEST_F(StartUp, ContentsThatCannotBeRead) {
    WriteManual(dir.path(), {{"timbral0.txt", {"HERE"}}});
    std::filesystem::permissions(dir / "timbral0.txt", std::filesystem::perms::none);
    // A privileged user can read a file without permission bits; the load would then succeed and
    // no message would appear.
    if (::access((dir / "timbral0.txt").c_str(), R_OK) == 0)
        GTEST_SKIP() << "files stay readable for this user";
    const DocRun run = RunDoc(dir, {}, "");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(testsupport::ScreenRow(run.result.out, 1), "Problem with contents loading...");
}

// Here the contents load, so the program goes on to ask for a key, gets none and exits with 100
// instead of the 0 that follows a start message.
TEST_F(StartUp, KeysRunningOutEndWithTheErrorReport) {
    WriteManual(dir.path(), {{"timbral0.txt", {"HERE"}}});
    const DocRun run = RunDoc(dir, {}, "");
    EXPECT_EQ(run.result.exitCode, 100);
}

} // namespace
} // namespace manual_test
