// The device line added to CONFIG.SYS: the backup as the file was, the line
// at the end, attributes given back, long lines kept whole.
#include "install/config_line.h"

#include "platform/dos_files.h"
#include "tests/install/install_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

const std::string deviceLine = "Device = c:\\timbrale\\tesk_ar\\synthe.sys";

class ConfigLineTest : public ::testing::Test {
  protected:
    installtest::InstallFixture fixture;
    void Add() { tmbinstall::AddConfigLine(deviceLine, "c:", "config", "sys"); }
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

TEST_F(ConfigLineTest, LongLinesAreKeptWhole) {
    const std::string longLine = "REM " + std::string(296, 'x');
    const std::string before = "FILES=20\r\n" + longLine + "\r\nBUFFERS=30\r\n";
    WriteBytes(Config(), before);
    Add();
    EXPECT_EQ(ReadBytes(Backup()), before);
    EXPECT_EQ(ReadBytes(Config()), before + deviceLine + "\r\n");
}

TEST_F(ConfigLineTest, LinesAreWrittenBackWithCrLf) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"FILES=20", "FILES=20\r\n"},         // no line end at the end
        {"FILES=20\r\n\x1A", "FILES=20\r\n"}, // the end-of-text mark
        {"A\rB\r\n", "A\r\nB\r\n"},           // a lone CR ends a line
        {"A\nB\r\n", "A\nB\r\n"},             // a lone LF does not
        {"", ""},                             // an empty file
        {"\r\n\r\n", "\r\n\r\n"},             // empty lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WriteBytes(Config(), c.before);
        Add();
        EXPECT_EQ(ReadBytes(Backup()), c.before);
        EXPECT_EQ(ReadBytes(Config()), c.after + deviceLine + "\r\n");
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
