// tmbraprt when a report cannot be written or a profile is gone: the run
// time's error report with the DOS error number as exit code, the reports
// finished before left complete, no count line. And a directory with more
// profiles than the name list holds.
#include "platform/resident.h"
#include "tests/report/tmbraprt_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using profile_test::MakeProfile;
using report_test::Alpha;
using report_test::alphaReportLines;
using report_test::ReportLines;
using report_test::Row;
using report_test::TmbraprtTest;

// The failing report is the middle one of three, so the test can tell what happens before, at and
// after the failure. Exit code 5 is the DOS number for access denied.
TEST_F(TmbraprtTest, WriteProtectedReportEndsWithTheRunTimeError) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile());
    PutProfile("GAMMA.PFL", MakeProfile());
    testsupport::WriteBytes(dir / "BETA.RPT", "kept");
    std::filesystem::permissions(dir / "BETA.RPT", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);

    const auto result = Run({"*"});
    EXPECT_EQ(result.exitCode, 5) << result.out;
    EXPECT_NE(result.err.find("5"), std::string::npos) << result.err;
    // The report made before is complete, the protected one untouched, the
    // ones after it not begun, and the count not shown.
    EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT")).size(), alphaReportLines);
    EXPECT_EQ(testsupport::ReadBytes(dir / "BETA.RPT"), "kept");
    // The run stops at the first report that fails; it does not skip to the next profile.
    EXPECT_FALSE(Exists("GAMMA.RPT"));
    EXPECT_EQ(result.out.find("profilE(s) processed"), std::string::npos);
    // The announcement appears even though the report fails, since it is shown before the report
    // is opened.
    EXPECT_NE(result.out.find("REPORT OF THE FILE <BETA.PFL> ..."), std::string::npos);
}

// The link points into a second temporary directory, so a report written through it would change a
// file outside the working directory.
TEST_F(TmbraprtTest, AReportNameThatIsALinkIsRefusedAndItsTargetKept) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile());
    testsupport::TempDir elsewhere;
    testsupport::WriteBytes(elsewhere / "victim", "precious");
    std::filesystem::create_symlink(elsewhere / "victim", dir / "BETA.RPT");

    const auto result = Run({"*"});
    EXPECT_EQ(result.exitCode, 5) << result.out;
    EXPECT_NE(result.err.find("Runtime error 5"), std::string::npos) << result.err;
    EXPECT_EQ(testsupport::ReadBytes(elsewhere / "victim"), "precious");
    // The link itself must survive too: deleting it and creating a fresh report in its place would
    // keep the target but fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "BETA.RPT"));
    EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT")).size(), alphaReportLines);
}

// Here the report file can be written and the screen output cannot, so the error must not cost the
// user the finished report. Run() has no choice of output, hence the separate launcher.
TEST_F(TmbraprtTest, AFullOrClosedStandardOutputEndsWithTheWriteErrorAndKeepsTheReport) {
    PutProfile("ALPHA.PFL", Alpha());
    for (const char* output : {"/dev/full", ""}) {
        // Without this the second pass could find the complete report of the first and prove
        // nothing. On the first pass there is no file, which remove accepts.
        std::filesystem::remove(dir / "ALPHA.RPT");
        testsupport::RunOptions options;
        options.workDir = dir.path();
        const auto result = testsupport::RunBinaryOutputTo(report_test::Program("tmbraprt"),
                                                           {"ALPHA"}, options, output);
        EXPECT_EQ(result.exitCode, 101) << output;
        EXPECT_EQ(result.err, "Runtime error 101: Disk write error (standard output).\n");
        EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT")).size(), alphaReportLines);
    }
}

// A small memory file system mounted for one test, unmounted at the end.
class TinyDisk {
  public:
    // A failed mount, for example for lack of privilege, is recorded and not thrown, so the test
    // can skip itself. The directory exists in either case.
    TinyDisk(const std::filesystem::path& where, std::size_t bytes) : where_(where) {
        std::filesystem::create_directory(where);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    // The disk is a local of the test and so goes before the fixture's temporary directory, which
    // must not be torn down with a file system still mounted in it. MNT_DETACH detaches the mount
    // even if something still uses it.
    ~TinyDisk() {
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same directory a second time.
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool Mounted() const { return mounted_; }

  private:
    std::filesystem::path where_;
    bool mounted_ = false;
};

TEST_F(TmbraprtTest, FullDiskEndsWithTheRunTimeErrorAndKeepsEarlierReports) {
    // Room for the two profiles (a block each) and one report (under 16 KiB),
    // and no more: the second report runs out of room.
    const std::size_t block = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages. With 4096-byte pages this is (16384 + 4095) / 4096 = 4, so the
    // disk gets 6 pages, or 24576 bytes.
    const std::size_t reportBlocks = (16384 + block - 1) / block;
    TinyDisk disk(dir / "disk", (2 + reportBlocks) * block);
    // Without the mount, "disk" is an ordinary directory with ample room and the second report
    // would succeed.
    if (!disk.Mounted())
        GTEST_SKIP() << "a memory file system cannot be mounted here";
    // The profiles go in after the mount, which would otherwise hide them.
    PutProfile("disk/ALPHA.PFL", Alpha());
    PutProfile("disk/BETA.PFL", MakeProfile());

    testsupport::RunOptions options;
    options.workDir = dir / "disk";
    const auto result = testsupport::RunBinary(report_test::Program("tmbraprt"), {"*"}, options);
    EXPECT_EQ(result.exitCode, 101) << result.out;
    EXPECT_NE(result.err.find("101"), std::string::npos) << result.err;
    EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "disk" / "ALPHA.RPT")).size(),
              alphaReportLines);
    // The cut-off report stays on the disk; the bound allows for pages the first report did not
    // need.
    EXPECT_LT(testsupport::ReadBytes(dir / "disk" / "BETA.RPT").size(), 12000u)
        << "the second report stops where the disk was full";
    EXPECT_NE(result.out.find("REPORT OF THE FILE <ALPHA.PFL> ... over."), std::string::npos);
    EXPECT_NE(result.out.find("REPORT OF THE FILE <BETA.PFL> ..."), std::string::npos);
    EXPECT_EQ(result.out.find("profilE(s) processed"), std::string::npos);
}

// A speech driver served by a thread of the test that removes a profile when
// the program announces it, that is after the directory search and before
// the profile is loaded.
class ProfileRemover {
  public:
    // The variable is set before ListenAtVector and put back after UnloadResident, so both calls
    // see the same runtime directory.
    ProfileRemover(const std::filesystem::path& runtime, std::string announce,
                   std::filesystem::path victim)
        : announce_(std::move(announce)), victim_(std::move(victim)) {
        std::filesystem::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        // The value is copied because setenv may invalidate the pointer from getenv. The optional
        // keeps "not set" apart from "set but empty".
        const char* previous = std::getenv("TIMBRALE_RUNTIME_DIR");
        if (previous)
            previous_ = previous;
        ::setenv("TIMBRALE_RUNTIME_DIR", runtime.c_str(), 1);
        std::string detail;
        // On failure the thread is never started, which is how Listening() reports it.
        if (platform::ListenAtVector(0x60, socket_, detail) != platform::ResidentStatus::listening)
            return;
        // The thread uses this object's members through this, so the object must neither move nor
        // go away before the thread is joined.
        thread_ = std::thread([this] {
            const platform::ResidentImage image = {0xEB, 0x02, 0x74, 0x64, 0xCF};
            platform::ServeResident(socket_, image, [this](platform::ResidentCall& call) {
                const std::string text(call.text.begin(), call.text.end());
                // A prefix is enough, as the announcement goes on after the file name. The profile
                // is removed before the handler returns its answer.
                if (text.starts_with(announce_))
                    std::filesystem::remove(victim_);
                // Only the low byte of ax is replaced by 1; 0x1A00 would become 0x1A01.
                call.registers.ax = static_cast<std::uint16_t>((call.registers.ax & 0xFF00) | 1);
            });
        });
    }
    // Unloading ends ServeResident, so the join can return. Destroying a thread that is still
    // joinable would terminate the test program.
    ~ProfileRemover() {
        if (thread_.joinable()) {
            platform::UnloadResident(socket_.vector);
            thread_.join();
        }
        if (previous_)
            ::setenv("TIMBRALE_RUNTIME_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("TIMBRALE_RUNTIME_DIR");
    }
    ProfileRemover(const ProfileRemover&) = delete;
    ProfileRemover& operator=(const ProfileRemover&) = delete;
    bool Listening() const { return thread_.joinable(); }

  private:
    std::string announce_;
    std::filesystem::path victim_;
    std::optional<std::string> previous_;
    platform::ResidentSocket socket_;
    std::thread thread_;
};

// Exit code 2 is the DOS number for file not found. BETA.PFL exists during the directory search
// and is gone when it is to be loaded.
TEST_F(TmbraprtTest, VanishedProfileEndsWithTheRunTimeError) {
    PutProfile("ALPHA.PFL", Alpha());
    PutProfile("BETA.PFL", MakeProfile());
    PutProfile("GAMMA.PFL", MakeProfile());
    ProfileRemover remover(dir / "run", "REPORT OF THE FILE <BETA.PFL>", dir / "BETA.PFL");
    if (!remover.Listening())
        GTEST_SKIP() << "no speech driver could be set up";

    const auto result = Run({"*"}, {{"TIMBRALE_RUNTIME_DIR", (dir / "run").string()}});
    EXPECT_EQ(result.exitCode, 2) << result.out;
    EXPECT_NE(result.err.find("2"), std::string::npos) << result.err;
    // Confirms that the remover did act, without which the other checks would mean little.
    EXPECT_FALSE(Exists("BETA.PFL"));
    EXPECT_EQ(ReportLines(testsupport::ReadBytes(dir / "ALPHA.RPT")).size(), alphaReportLines);
    // No empty report is left behind: the profile is loaded before its report is created.
    EXPECT_FALSE(Exists("BETA.RPT"));
    EXPECT_FALSE(Exists("GAMMA.RPT"));
    EXPECT_NE(result.out.find("REPORT OF THE FILE <BETA.PFL> ..."), std::string::npos);
    EXPECT_EQ(result.out.find("profilE(s) processed"), std::string::npos);
}

// Writes P1000.PFL to P1200.PFL, one more than the limit. The surplus profile is passed over
// without an error, so the exit code stays 0.
TEST_F(TmbraprtTest, ReportsTheFirstTwoHundredProfiles) {
    const std::string bytes = profile_test::ProfileBytes(MakeProfile());
    for (int i = 0; i < 201; ++i)
        testsupport::WriteBytes(dir / ("P" + std::to_string(1000 + i) + ".PFL"), bytes);

    const auto result = Run({"p*"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    int reports = 0;
    // Each comparison adds 0 or 1, so the sum is the number of reports in the directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        reports += entry.path().extension() == ".RPT";
    EXPECT_EQ(reports, 200);
    EXPECT_NE(result.out.find("200 profilE(s) processed."), std::string::npos);
}

} // namespace
