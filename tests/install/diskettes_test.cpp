// The product diskettes of this build (target timbrale_diskettes), and an
// installation from them.
#include "tests/install/install_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace install_test {
namespace {

// The directory lies beside the one for binaries: a TIMBRALE_BIN_DIR of /b/bin gives /b/diskettes.
// With a trailing slash parent_path would strip just the slash and give /b/bin/diskettes.
const std::filesystem::path diskettes =
    std::filesystem::path(TIMBRALE_BIN_DIR).parent_path() / "diskettes";

TEST(ProductDiskettes, LabelsAndLayout) {
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(testsupport::ReadBytes(diskettes / ("disk" + std::to_string(n)) / ".label"),
                  "TIMBRALE #" + std::to_string(n) + "\n");
    const std::filesystem::path disk1 = diskettes / "disk1";
    struct stat status {};
    // Asserted, not expected, because the mode bits read next mean nothing when stat fails.
    ASSERT_EQ(stat((disk1 / "INSTALL.EXE").c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);
    // The standard profile of layout 2.00: 1400 bytes, header word 1398.
    const std::string profile = testsupport::ReadBytes(disk1 / "annexe" / "STANDARD.PFL");
    ASSERT_EQ(profile.size(), 1400u);
    // Low byte first: 76h 05h is 0576h, or 1398, the 1400 bytes of the file less the two of the
    // header word itself.
    EXPECT_EQ(profile.substr(0, 2), "\x76\x05");
    for (const char* file : {"STANDARD.DIC", "STANDARD.DTN", "ANGLAIS-.PFL", "ANGLAIS.DIC",
                             "ANGLAIS-.DTN", "TMBDOC--.PFL", "TMBDOC--.DTN"})
        EXPECT_TRUE(std::filesystem::is_regular_file(disk1 / "annexe" / file)) << file;
    // A compiled dictionary ends with 0Dh; its source is a DOS text.
    const std::string dictionary = testsupport::ReadBytes(disk1 / "annexe" / "STANDARD.DTN");
    // back() on an empty string is undefined, so an empty file must end the test here.
    ASSERT_FALSE(dictionary.empty());
    EXPECT_EQ(dictionary.back(), '\r');
    // 82h is the é of code page 850, so the source must hold DOS bytes and not UTF-8. The escape
    // stops at the r, which is no hex digit.
    EXPECT_NE(testsupport::ReadBytes(disk1 / "annexe" / "STANDARD.DIC").find("=num\x82ro\r\n"),
              std::string::npos);
    for (const char* program : {"TMBTEXTE.EXE", "TMBRAPRT.EXE", "TMBCNV20.EXE", "TMBDICNV.EXE"})
        EXPECT_TRUE(std::filesystem::is_regular_file(disk1 / "util" / program)) << program;
    EXPECT_TRUE(std::filesystem::is_directory(disk1 / "document"));
    for (const char* card : {"TESK_AR", "TESK_ARL", "TESK_PLU", "TESK_PSO"})
        EXPECT_TRUE(std::filesystem::is_directory(diskettes / "disk2" / card)) << card;
    for (const char* piece : {"DICMFR10.DPH", "DICMFR10.002"})
        EXPECT_TRUE(std::filesystem::is_regular_file(diskettes / "disk2" / "TESK_PSO" / piece));
    // The numbered pieces run on from disk 2, so all of DICMFR10 needs both diskettes.
    for (const char* piece : {"DICMFR10.003", "DICMFR10.004"})
        EXPECT_TRUE(std::filesystem::is_regular_file(diskettes / "disk3" / "TESK_PSO" / piece));
}

TEST(ProductDiskettes, TheMainProgramInstalledFromThem) {
    testsupport::TempDir dir;
    const std::filesystem::path c = dir / "c";
    std::filesystem::create_directories(c);
    // Drive A: gets three directories, parted by |, one for each diskette; the semicolon starts
    // the next drive.
    const std::string drives = "A=" + (diskettes / "disk1").string() + "|" +
                               (diskettes / "disk2").string() + "|" +
                               (diskettes / "disk3").string() + ";C=" + c.string();
    InstallRun run = RunProgram("tmbinstall", diskettes / "disk1", drives, {},
                                down + enter + enter + end + enter);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    for (const char* file : {"LISEZMOI.TXT", "STANDARD.PFL", "STANDARD.DTN", "TMBDOC--.PFL"})
        EXPECT_TRUE(std::filesystem::is_regular_file(c / "timbrale" / file)) << file;
    // The profile lies in annexe on the diskette but directly in the main directory once
    // installed, its bytes unchanged.
    EXPECT_EQ(testsupport::ReadBytes(c / "timbrale" / "STANDARD.PFL"),
              testsupport::ReadBytes(diskettes / "disk1" / "annexe" / "STANDARD.PFL"));
}

} // namespace
} // namespace install_test
