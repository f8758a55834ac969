// The device line added to CONFIG.SYS: the backup as the file was, the line
// at the end, attributes given back, long lines kept whole, line ends kept,
// and neither file ever partial.
#include "install/config_line.h"

#include "platform/dos_files.h"
#include "tests/install/install_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

const std::string deviceLine = "Device = c:\\timbrale\\tesk_ar\\synthe.sys";

class ConfigLineTest : public ::testing::Test {
  protected:
    installtest::InstallFixture fixture;
    void Add() {
        tmbinstall::AddConfigLine(fixture.state.speech, deviceLine, "c:", "config", "sys");
    }
    std::filesystem::path Config() const { return fixture.disk() / "CONFIG.SYS"; }
    std::filesystem::path Backup() const {
        return installtest::FindFile(fixture.disk(), "CONFIG.SVG");
    }
};

TEST_F(ConfigLineTest, NoConfigFileGetsNothing) {
    Add();
    EXPECT_TRUE(fixture.spoken.empty());
    EXPECT_TRUE(std::filesystem::is_empty(fixture.disk()));
    EXPECT_EQ(installtest::InstallFixture::ScreenRowBytes(1), "");
}

TEST_F(ConfigLineTest, LineIsAppendedAfterABackup) {
    const std::string before = "FILES=20\r\nBUFFERS=30\r\n";
    WriteBytes(Config(), before);
    Add();
    ASSERT_FALSE(Backup().empty());
    EXPECT_EQ(ReadBytes(Backup()), before);
    EXPECT_EQ(ReadBytes(Config()), before + deviceLine + "\r\n");
    EXPECT_EQ(fixture.spoken, std::vector<std::string>{"Modifying the file <c:\\config.sys>"});
    EXPECT_EQ(installtest::InstallFixture::ScreenRowBytes(1),
              "Modifying the file <c:\\config.sys>");
    // The same card installed again: the line twice, the backup the file
    // just before.
    Add();
    EXPECT_EQ(ReadBytes(Backup()), before + deviceLine + "\r\n");
    EXPECT_EQ(ReadBytes(Config()), before + deviceLine + "\r\n" + deviceLine + "\r\n");
}

TEST_F(ConfigLineTest, ReadOnlyHiddenFileKeepsItsAttributes) {
    WriteBytes(Config(), "FILES=20\r\n");
    ASSERT_EQ(platform::SetFileAttributes("c:\\config.sys",
                                          platform::attrReadOnly | platform::attrHidden),
              platform::dosOk);
    std::uint8_t before = 0;
    ASSERT_EQ(platform::GetFileAttributes("c:\\config.sys", before), platform::dosOk);
    Add();
    EXPECT_EQ(ReadBytes(Config()), "FILES=20\r\n" + deviceLine + "\r\n");
    EXPECT_EQ(ReadBytes(Backup()), "FILES=20\r\n");
    std::uint8_t after = 0;
    ASSERT_EQ(platform::GetFileAttributes("c:\\config.sys", after), platform::dosOk);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(after & platform::attrReadOnly);
    // Where the file system keeps the hidden bit, the search found the hidden
    // file and the bit is back.
    if (before & platform::attrHidden)
        EXPECT_TRUE(after & platform::attrHidden);
    else
        GTEST_LOG_(INFO) << "no hidden bit kept on this file system";
}

// A backup already there is replaced by the file as it is now, whatever its
// read-only and hidden bits; one the search for it does not find (a system
// file) is never replaced: the run ends with 5, CONFIG.SYS as it was.
TEST_F(ConfigLineTest, AnExistingBackupIsReplacedUnlessTheSearchMissesIt) {
    struct Case {
        std::uint8_t attributes;
        bool replaced;
    };
    const Case cases[] = {
        {platform::attrArchive, true}, {platform::attrReadOnly, true},
        {platform::attrHidden, true},  {platform::attrReadOnly | platform::attrHidden, true},
        {platform::attrSystem, false},
    };
    const std::string before = "FILES=20\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attributes));
        if (!Backup().empty()) {
            ASSERT_EQ(platform::SetFileAttributes("c:\\config.svg", 0), platform::dosOk);
            std::filesystem::remove(Backup());
        }
        WriteBytes(Config(), before);
        WriteBytes(fixture.disk() / "CONFIG.SVG", "OLD\r\n");
        ASSERT_EQ(platform::SetFileAttributes("c:\\config.svg", c.attributes), platform::dosOk);
        std::uint8_t laid = 0;
        ASSERT_EQ(platform::GetFileAttributes("c:\\config.svg", laid), platform::dosOk);
        if (laid != c.attributes) {
            GTEST_LOG_(INFO) << "attributes not kept on this file system";
            continue;
        }
        if (c.replaced) {
            Add();
            EXPECT_EQ(ReadBytes(Backup()), before);
            EXPECT_EQ(ReadBytes(Config()), before + deviceLine + "\r\n");
        } else {
            EXPECT_EXIT(Add(), ::testing::ExitedWithCode(5), "");
            EXPECT_EQ(ReadBytes(Backup()), "OLD\r\n");
            EXPECT_EQ(ReadBytes(Config()), before);
        }
    }
}

TEST_F(ConfigLineTest, LongLinesAreKeptWhole) {
    const std::string longLine = "REM " + std::string(296, 'x');
    const std::string before = "FILES=20\r\n" + longLine + "\r\nBUFFERS=30\r\n";
    WriteBytes(Config(), before);
    Add();
    EXPECT_EQ(ReadBytes(Backup()), before);
    EXPECT_EQ(ReadBytes(Config()), before + deviceLine + "\r\n");
}

// Each line is written back with the file's own line end: CR LF for a DOS
// text, LF for a CONFIG.SYS made on Linux (its first line end a lone LF).
TEST_F(ConfigLineTest, LinesAreWrittenBackWithTheFilesLineEnds) {
    struct Case {
        std::string before, after, lineEnd;
    };
    const std::string rem = "REM " + std::string(300, 'l');
    const Case cases[] = {
        {"FILES=20", "FILES=20\r\n", "\r\n"},         // no line end at the end
        {"FILES=20\r\n\x1A", "FILES=20\r\n", "\r\n"}, // the end-of-text mark
        {"A\rB\r\n", "A\r\nB\r\n", "\r\n"},           // a lone CR ends a line
        {"X\r\nA\nB\r\n", "X\r\nA\nB\r\n", "\r\n"},   // a lone LF after a CR does not
        {"", "", "\r\n"},                             // an empty file
        {"\r\n\r\n", "\r\n\r\n", "\r\n"},             // empty lines
        {"FILES=20\nBUFFERS=30\n", "FILES=20\nBUFFERS=30\n", "\n"},
        {"FILES=20\nBUFFERS=30", "FILES=20\nBUFFERS=30\n", "\n"}, // no line end at the end
        {"A\nB\r\nC\rD\n", "A\nB\nC\rD\n", "\n"}, // CR LF ends a line, a lone CR does not
        {"\n\n" + rem + "\n", "\n\n" + rem + "\n", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WriteBytes(Config(), c.before);
        Add();
        EXPECT_EQ(ReadBytes(Backup()), c.before);
        EXPECT_EQ(ReadBytes(Config()), c.after + deviceLine + c.lineEnd);
    }
}

// What a run cut short leaves: CONFIG.SYS killed at any moment of its
// change is whole (as it was, or with the line), or absent for the moment
// of its replacement with the original whole in CONFIG.SVG; CONFIG.SVG is
// never partial either. A second run then backs up a whole file.
TEST_F(ConfigLineTest, KilledRewriteNeverLeavesAPartialFile) {
    std::string before;
    for (int i = 0; before.size() < 8u * 1024 * 1024; ++i)
        before += "REM line " + std::to_string(i) + " of a long CONFIG.SYS\r\n";
    const std::string with = before + deviceLine + "\r\n";
    // How long a whole change takes here, to kill the next ones within it.
    WriteBytes(Config(), before);
    const auto start = std::chrono::steady_clock::now();
    Add();
    const auto whole = std::chrono::steady_clock::now() - start;
    const auto step = std::chrono::duration_cast<std::chrono::microseconds>(whole) / 12;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        std::filesystem::remove(Backup());
        WriteBytes(Config(), before);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Add();
            _exit(0);
        }
        std::this_thread::sleep_for(step * k);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool present = std::filesystem::exists(Config());
        const std::string config = present ? ReadBytes(Config()) : "";
        const std::string backup = Backup().empty() ? "" : ReadBytes(Backup());
        EXPECT_TRUE(Backup().empty() || backup == before);
        if (present)
            EXPECT_TRUE(config == before || config == with) << config.size() << " bytes";
        else
            EXPECT_EQ(backup, before);
        if (!present)
            continue;
        // The second run: a whole backup, a whole file with one line more.
        Add();
        EXPECT_EQ(ReadBytes(Backup()), config);
        EXPECT_EQ(ReadBytes(Config()), config + deviceLine + "\r\n");
    }
}

// A disk that fills up during the rewrite (a file-size limit of the run,
// whose writes then fail with EFBIG): the run ends with 101, CONFIG.SYS is
// as it was with its attributes, the backup whole, no temporary file left.
TEST_F(ConfigLineTest, FullDiskDuringTheRewriteLeavesTheFileWhole) {
    const std::string before = "FILES=20\r\n" + std::string(100000, 'r') + "\r\n";
    for (std::uint8_t attributes :
         {std::uint8_t{platform::attrArchive}, std::uint8_t{platform::attrReadOnly}}) {
        SCOPED_TRACE(static_cast<int>(attributes));
        std::filesystem::remove(Backup());
        if (std::filesystem::exists(Config())) {
            ASSERT_EQ(platform::SetFileAttributes("c:\\config.sys", platform::attrArchive),
                      platform::dosOk);
        }
        WriteBytes(Config(), before);
        ASSERT_EQ(platform::SetFileAttributes("c:\\config.sys", attributes), platform::dosOk);
        std::uint8_t was = 0;
        ASSERT_EQ(platform::GetFileAttributes("c:\\config.sys", was), platform::dosOk);
        const auto addWithinLimit = [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{before.size() + 10, before.size() + 10};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Add();
        };
        EXPECT_EXIT(addWithinLimit(), ::testing::ExitedWithCode(101), "");
        EXPECT_EQ(ReadBytes(Config()), before);
        std::uint8_t after = 0;
        ASSERT_EQ(platform::GetFileAttributes("c:\\config.sys", after), platform::dosOk);
        EXPECT_EQ(after, was);
        EXPECT_EQ(ReadBytes(Backup()), before);
        EXPECT_TRUE(installtest::FindFile(fixture.disk(), "CONFIG.$$$").empty());
    }
}

TEST_F(ConfigLineTest, FailingRewriteKeepsTheBackup) {
    // The hard disk is a small tmpfs: the backup takes its last free page,
    // and the file written back, one page longer, does not fit.
    const std::filesystem::path disk = fixture.disk();
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=12k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const std::string before = std::string(4090, 'r') + "\r\n";
    WriteBytes(Config(), before);
    const int fill = ::open((disk / "FILL").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (fill >= 0 && ::write(fill, block.data(), block.size()) > 0) {
    }
    ::close(fill);
    std::filesystem::resize_file(disk / "FILL", std::filesystem::file_size(disk / "FILL") - 4096);
    EXPECT_EXIT(Add(), ::testing::ExitedWithCode(101), "");
    EXPECT_EQ(ReadBytes(Backup()), before);
    umount(disk.c_str());
}

} // namespace
