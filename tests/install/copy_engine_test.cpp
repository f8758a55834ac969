// The copy engine through the probe: copies with their lines and dates,
// files joined, the file tests, labels and the diskette request.
#include "tests/install/install_run.h"
#include "tests/support/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace install_test {
namespace {

// Each test lays out a diskette and an empty hard disk as two directories, runs the probe as a
// separate program on them, and then reads its screens, its exit code and the files it left.
// Nothing passes between two runs except what is on those directories.
class CopyEngine : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    // Declared after dir because both paths are built from it, and members are initialized in the
    // order of their declaration.
    std::filesystem::path a = dir / "a", c = dir / "c";
    void SetUp() override {
        MakeDiskette(a, "TIMBRALE #2");
        std::filesystem::create_directories(c);
    }
    InstallRun Probe(const std::vector<std::string>& args, const std::string& keys = "") {
        return RunProgram("install_probe", a, "A=" + a.string() + ";C=" + c.string(), args, keys);
    }
};

TEST_F(CopyEngine, CopiesEveryFileOfThePatternWithItsLineAndDate) {
    // The seconds are even because DOS file times count in steps of two; an odd value could not
    // come back unchanged. The hours added below give each file a time of its own.
    const long when = LocalTime(2021, 3, 4, 5, 6, 8);
    MakeFile(a / "annexe" / "ONE.DAT", std::string(1300, 'x'), when);
    MakeFile(a / "annexe" / "TWO.DAT", "", when + 3600);
    MakeFile(a / "annexe" / "three.dat", "3", when + 7200);
    MakeFile(a / "annexe" / "OTHER.PFL", "p");
    chmod((a / "annexe" / "ONE.DAT").c_str(), 0444);
    // The target is longer than its source, which is empty, so any old bytes left behind would
    // show.
    MakeFile(c / "dest" / "TWO.DAT", "an older, longer file");
    InstallRun run = Probe({"copyfiles", "A:\\annexe", "*.dat", "c:\\dest"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Row(run.Last(), 1), "copied");
    // One line per file in the work area's window, the wait notice blanked.
    EXPECT_EQ(Row(run.Last(), 8), WorkAreaRow("Copying the file: ONE.DAT"));
    EXPECT_EQ(Row(run.Last(), 9), WorkAreaRow("Copying the file: THREE.DAT"));
    EXPECT_EQ(Row(run.Last(), 10), WorkAreaRow("Copying the file: TWO.DAT"));
    EXPECT_EQ(Row(run.Last(), 11), WorkAreaRow(""));
    EXPECT_EQ(testsupport::ReadBytes(c / "dest" / "ONE.DAT"), std::string(1300, 'x'));
    EXPECT_EQ(testsupport::ReadBytes(c / "dest" / "TWO.DAT"), "");
    // A created file keeps the name as written, here as the search gave it.
    EXPECT_EQ(testsupport::ReadBytes(c / "dest" / "THREE.DAT"), "3");
    // This file lies in the same directory but does not match *.dat.
    EXPECT_FALSE(std::filesystem::exists(c / "dest" / "OTHER.PFL"));
    EXPECT_EQ(FileTime(c / "dest" / "ONE.DAT"), when);
    EXPECT_EQ(FileTime(c / "dest" / "TWO.DAT"), when + 3600);
    EXPECT_EQ(FileTime(c / "dest" / "THREE.DAT"), when + 7200);
    // The attributes are not copied: the read-only source gives a writable file.
    struct stat status {};
    ASSERT_EQ(stat((c / "dest" / "ONE.DAT").c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IWUSR, 0u);
}

TEST_F(CopyEngine, NothingToCopyShowsNothing) {
    MakeFile(a / "annexe" / "ONE.DAT", "1");
    // Two ways to find nothing: a directory with no matching file, and a directory that does not
    // exist. Neither is an error, and both end with exit code 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"copyfiles", "A:\\annexe", "*.txt", "c:\\"},
          std::vector<std::string>{"copyfiles", "A:\\missing", "*.*", "c:\\"}}) {
        InstallRun run = Probe(args);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Row(run.Last(), 8), WorkAreaRow(""));
    }
    EXPECT_TRUE(std::filesystem::is_empty(c));
}

TEST_F(CopyEngine, AppendsOntoTheEndOfTheTarget) {
    const long when = LocalTime(2022, 7, 1, 12, 0, 0);
    const std::string first(1000, 'a');
    std::string piece;
    // 300 bytes run through all the values 0 to 255 and then 0 to 43, so the piece holds line ends
    // and the DOS end-of-text mark 0x1A. A copy that treated it as text would change or shorten
    // it.
    for (int i = 0; i < 300; ++i)
        piece += static_cast<char>(i % 256);
    MakeFile(c / "pso" / "DICMFR10.DPH", first);
    MakeFile(a / "tesk_pso" / "DICMFR10.002", piece, when);
    // The names are given in small letters and must find the files written in capitals.
    InstallRun run = Probe({"append", "A:\\tesk_pso", "dicmfr10.002", "c:\\pso", "dicmfr10.dph"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string joined = testsupport::ReadBytes(c / "pso" / "DICMFR10.DPH");
    EXPECT_EQ(joined.size(), 1300u);
    EXPECT_EQ(joined.substr(0, 1000), first);
    EXPECT_EQ(joined.substr(1000), piece);
    // The joined file takes the date of the piece added last, not the time of the run.
    EXPECT_EQ(FileTime(c / "pso" / "DICMFR10.DPH"), when);
    EXPECT_EQ(Row(run.steps.back(), 1), "Copying the file: DICMFR10.002");
}

TEST_F(CopyEngine, AppendingToAMissingTargetEndsWithTheErrorReport) {
    MakeFile(a / "tesk_pso" / "DICMFR10.002", "piece");
    // Not even the directory c:\pso exists here, so opening the target gives DOS error 3, path not
    // found, which becomes both the exit code and the number in the report.
    InstallRun run = Probe({"append", "A:\\tesk_pso", "dicmfr10.002", "c:\\pso", "dicmfr10.dph"});
    EXPECT_EQ(run.result.exitCode, 3);
    EXPECT_NE((run.result.out + run.result.err).find("Runtime error 3"), std::string::npos);
}

TEST_F(CopyEngine, FileTests) {
    std::filesystem::create_directories(c / "exists");
    MakeFile(c / "tesk", "an ordinary file");
    MakeFile(c / "file.txt", "x");
    struct Case {
        std::vector<std::string> args;
        std::string answer;
    };
    // Making a directory that exists counts as made, but a missing parent or an unknown drive does
    // not. The direxists test answers for any entry of that name, as the ordinary file tesk shows.
    // A label of 11 characters is reported like a file name, with a dot after the eighth:
    // "TIMBRALE #2" reads "TIMBRALE. #2", and a drive without a label gives an empty text.
    const std::vector<Case> cases = {
        {{"makedir", "c:\\new"}, "made"},
        {{"makedir", "c:\\exists"}, "made"},
        {{"makedir", "c:\\no\\parent"}, "not made"},
        {{"makedir", "q:\\nodrive"}, "not made"},
        {{"direxists", "c:\\exists"}, "exists"},
        {{"direxists", "c:\\tesk"}, "exists"},
        {{"direxists", "c:\\none"}, "missing"},
        {{"readable", "c:\\file.txt"}, "readable"},
        {{"readable", "c:\\none.txt"}, "not readable"},
        {{"label", "A:"}, "label <TIMBRALE. #2>"},
        {{"label", "C:"}, "label <>"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.args[0] + " " + t.args[1]);
        InstallRun run = Probe(t.args);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Row(run.Last(), 1), t.answer);
    }
    // Every case is a run of its own, so the directory made by the first one must still be on the
    // disk afterwards.
    EXPECT_TRUE(std::filesystem::is_directory(c / "new"));
}

TEST_F(CopyEngine, TheRightDisketteIsTakenSilently) {
    // The name asked for is in small letters while the label is in capitals and comes back with a
    // dot in it; the comparison must see past both.
    InstallRun run = Probe({"wait", "timbrale #2"});
    EXPECT_EQ(Row(run.Last(), 1), "in the drive");
    EXPECT_EQ(Row(run.Last(), 10), "");
    EXPECT_EQ(run.Bells(), 0);
    EXPECT_TRUE(run.Keys().empty());
}

TEST_F(CopyEngine, TheRequestStaysInPlaceUntilTheDisketteIsChanged) {
    const std::filesystem::path other = dir / "other", none = dir / "none";
    MakeDiskette(other, "TIMBRALE #1");
    std::filesystem::create_directories(none);
    // The first diskette has no label, the second the wrong one, the third
    // is missing; then the right one.
    const std::string drives = "A=" + none.string() + "|" + other.string() + "|" +
                               (dir / "missing").string() + "|" + a.string() + ";C=" + c.string();
    // The x is no answer. The four Returns then meet no label, the label TIMBRALE #1, a missing
    // directory and TIMBRALE #2, and only the last one is accepted.
    InstallRun run = RunProgram("install_probe", none, drives, {"wait", "timbrale #2"},
                                "x" + enter + f12 + enter + f12 + enter + f12 + enter);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Row(run.Last(), 1), "in the drive");
    EXPECT_EQ(run.Bells(), 4);
    ASSERT_GE(run.steps.size(), 3u);
    // The same rows are checked at the start, after a refusal and at the end: a request repeated
    // further down the screen would leave row 11 different or row 13 filled.
    for (const Step* step :
         std::initializer_list<const Step*>{&run.steps[0], &run.steps[2], &run.Last()}) {
        EXPECT_EQ(Row(*step, 10), "");
        EXPECT_EQ(Row(*step, 11), "Insert the diskette <TIMBRALE #2> in drive");
    }
    EXPECT_EQ(Row(run.steps[0], 12), "     and press <Return> :");
    EXPECT_EQ(Row(run.steps[1], 12), "     and press <Return> : x");
    EXPECT_EQ(Row(run.Last(), 13), "");
    int changes = 0;
    for (const Step& step : run.steps)
        for (const std::string& note : step.notes)
            if (note.rfind("diskette A: ", 0) == 0)
                ++changes;
    EXPECT_EQ(changes, 3);
    EXPECT_NE(run.log.find("diskette A: " + a.string()), std::string::npos);
}

TEST_F(CopyEngine, ARootThatIsALinkCanBeRepointed) {
    // Drive A: is a symbolic link; pointing it at the right diskette while
    // the request waits is a diskette change too.
    const std::filesystem::path other = dir / "other", drive = dir / "drive";
    MakeDiskette(other, "TIMBRALE #1");
    std::filesystem::create_directory_symlink(other, drive);
    testsupport::RunOptions options;
    options.workDir = dir.path();
    options.env["TIMBRALE_DRIVES"] = "A=" + drive.string() + ";C=" + c.string();
    // A live session instead of Probe, because the link has to change while the program is
    // running.
    testsupport::Session session(testsupport::Program("install_probe"), {"wait", "timbrale #2"},
                                 options);
    // The program must already be waiting for a key with the wrong diskette in place. Changing the
    // link earlier could let it find the right one at once, and the change would go untested.
    ASSERT_TRUE(session.WaitForKeyReads(1));
    // This removes the link itself and not the directory it points to. The Return is sent only
    // after the new link exists, so the drive is never looked at while it is missing.
    std::filesystem::remove(drive);
    std::filesystem::create_directory_symlink(a, drive);
    session.Send(enter);
    const testsupport::RunResult result = session.Finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(testsupport::ScreenRow(result.out, 1), "in the drive");
}

} // namespace
} // namespace install_test
