// tmbcnv20 run as a user runs it: profiles in a directory, the final screen
// and the files it leaves.
#include "tests/convert/profile_fixtures.h"
#include "tests/support/run_binary.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using convert_test::NewProfile;
using convert_test::OldProfile;
using testsupport::ReadBytes;
using testsupport::RunBinary;
using testsupport::ScreenRow;
using testsupport::WriteBytes;

// Shared by the usage test and the speech test, so the line on the screen and the text spoken are
// held to the same wording.
const char* const usageLine =
    "Type in a profile name or a generic name of profiles (no extension required).";

// The program starts inside dir, so names in args are relative to it. env stays empty except in
// the speech test, which passes what the program needs to reach the driver.
testsupport::RunResult Convert(const fs::path& dir, const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env = {}) {
    testsupport::RunOptions options;
    options.workDir = dir;
    options.env = env;
    return RunBinary(testsupport::Program("tmbcnv20"), args, options);
}

// The text of a screen row from column 8, where the converter's window begins.
std::string WindowRow(const testsupport::RunResult& run, int row) {
    const std::string line = ScreenRow(run.out, row);
    // Column 8 is index 7. A row of seven characters or fewer has nothing in the window and gives
    // an empty text, where substr could throw.
    std::string text = line.size() > 7 ? line.substr(7) : std::string();
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased. Trailing spaces are lost: a message ending in "... " reads here as "...".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Lists one level, with subdirectories and links under their own names. The sort is needed because
// directory_iterator gives no fixed order; comparing the full list also shows that no temporary
// file was left behind.
std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Tmbcnv20, AnyOtherArgumentCountGivesOnlyTheUsageLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"ONE", "TWO"}}) {
        testsupport::TempDir dir;
        // A profile that could be converted, and that the two-argument case names, so finding its
        // bytes unchanged at the end shows that no conversion took place.
        WriteBytes(dir / "ONE.PFL", OldProfile());
        const auto run = Convert(dir.path(), args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(ScreenRow(run.out, 1).substr(0, std::string(usageLine).size()), usageLine);
        // Starts at the first line break and looks for anything but spaces and line breaks; npos
        // means that the rest of the screen is blank.
        EXPECT_EQ(run.out.find_first_not_of(" \n", run.out.find('\n')), std::string::npos)
            << "one line only: " << run.out;
        EXPECT_EQ(run.out.find("TMBCNV20"), std::string::npos) << "no title screen";
        EXPECT_EQ(ReadBytes(dir / "ONE.PFL"), OldProfile());
    }
}

TEST(Tmbcnv20, ConvertsA150ProfileAndKeepsTheOldOne) {
    testsupport::TempDir dir;
    const std::string old = OldProfile(11, {{1046, 5}, {1131, 5}, {1120, 0}});
    // Already 1400 bytes long, so it must be left out of the search and of the count. Its filler
    // is no real profile, and any rewriting would show.
    const std::string current(convert_test::newSize, 'x');
    WriteBytes(dir / "STANDARD.PFL", old);
    WriteBytes(dir / "CURRENT.PFL", current);

    const auto run = Convert(dir.path(), {"*"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ScreenRow(run.out, 3).find("Utilitaire <TMBCNV20> pour TIMBRALE."),
              std::string::npos);
    EXPECT_NE(ScreenRow(run.out, 7).find("version 1.50 vers la version 2.00."), std::string::npos);
    // A converted profile takes three rows of the window: the rename, the conversion and an empty
    // one. With a single profile the count therefore stands on row 13.
    EXPECT_EQ(WindowRow(run, 10), "Renaming the file <STANDARD.PFL> in <STANDARD.150>.");
    EXPECT_EQ(WindowRow(run, 11), "Conversion of the file <STANDARD.PFL> ... over.");
    EXPECT_EQ(WindowRow(run, 12), "");
    EXPECT_EQ(WindowRow(run, 13), "1 profile(s) converted.");

    EXPECT_EQ(ReadBytes(dir / "STANDARD.150"), old);
    EXPECT_EQ(ReadBytes(dir / "STANDARD.PFL"), NewProfile(old));
    EXPECT_EQ(ReadBytes(dir / "CURRENT.PFL"), current);
    // Exactly one file more than before: the old profile under its .150 name, and no NAME.$$$ left
    // over.
    EXPECT_EQ(Files(dir.path()),
              (std::vector<std::string>{"CURRENT.PFL", "STANDARD.150", "STANDARD.PFL"}));

    // A second run finds nothing left to convert and changes nothing.
    const auto again = Convert(dir.path(), {"*"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(WindowRow(again, 10), "No profile found.");
    EXPECT_EQ(ReadBytes(dir / "STANDARD.150"), old);
    EXPECT_EQ(ReadBytes(dir / "STANDARD.PFL"), NewProfile(old));
}

TEST(Tmbcnv20, MessagesScrollInTheWindowUnderTheTitle) {
    testsupport::TempDir dir;
    for (const char* name : {"A", "B", "C", "D", "E"})
        WriteBytes(dir / (std::string(name) + ".PFL"), OldProfile());

    const auto run = Convert(dir.path(), {"*"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Three rows a profile, the count, and the cursor's empty row: the first
    // profile has scrolled away and the cursor stands on row 23, the window's last.
    EXPECT_EQ(WindowRow(run, 10), "Renaming the file <B.PFL> in <B.150>.");
    EXPECT_EQ(WindowRow(run, 19), "Renaming the file <E.PFL> in <E.150>.");
    EXPECT_EQ(WindowRow(run, 20), "Conversion of the file <E.PFL> ... over.");
    EXPECT_EQ(WindowRow(run, 21), "");
    EXPECT_EQ(WindowRow(run, 22), "5 profile(s) converted.");
    EXPECT_EQ(WindowRow(run, 23), "");
    EXPECT_EQ(ScreenRow(run.out, 24).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(ScreenRow(run.out, 25).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(ScreenRow(run.out, 9).find_first_not_of(' '), std::string::npos);
    EXPECT_NE(ScreenRow(run.out, 3).find("Utilitaire <TMBCNV20> pour TIMBRALE."),
              std::string::npos);
    // Columns 1-7 lie left of the window and stay blank even after scrolling.
    EXPECT_EQ(ScreenRow(run.out, 10).substr(0, 7), std::string(7, ' '));
}

// A profile that is no longer 1133 bytes when its turn comes (here B.PFL,
// a link to A.PFL, which has just been converted) gets its name back.
TEST(Tmbcnv20, AProfileChangedSinceTheSearchIsGivenBackItsName) {
    testsupport::TempDir dir;
    const std::string old = OldProfile(5);
    WriteBytes(dir / "A.PFL", old);
    // Both names lead to 1133 bytes during the search. Converting A puts 1400 bytes behind A.PFL,
    // and so behind the link. The link's target is relative, so it still resolves after B.PFL is
    // renamed within the same directory.
    fs::create_symlink("A.PFL", dir / "B.PFL");

    const auto run = Convert(dir.path(), {"*"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A has used rows 10 to 12, so B's messages start on row 13.
    EXPECT_EQ(WindowRow(run, 13), "Renaming the file <B.PFL> in <B.150>.");
    EXPECT_EQ(WindowRow(run, 14), "Conversion of the file <B.PFL> ... Problem with this file.");
    EXPECT_EQ(WindowRow(run, 15), "");
    EXPECT_EQ(WindowRow(run, 16), "1 profile(s) converted.");
    EXPECT_EQ(ReadBytes(dir / "A.150"), old);
    EXPECT_EQ(ReadBytes(dir / "A.PFL"), NewProfile(old));
    // The name must come back as the link itself, not as a regular file holding a copy of its
    // target.
    EXPECT_TRUE(fs::is_symlink(dir / "B.PFL"));
    EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"A.150", "A.PFL", "B.PFL"}));
}

TEST(Tmbcnv20, AnArgumentWithADirectoryWorksInThatDirectory) {
    testsupport::TempDir dir;
    fs::create_directory(dir / "ANNEXE");
    const std::string old = OldProfile(42);
    WriteBytes(dir / "ANNEXE" / "BUREAU.PFL", old);

    // The argument uses a backslash as separator and has no extension. The messages show the bare
    // file name, without the directory.
    const auto run = Convert(dir.path(), {"ANNEXE\\BUREAU"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(WindowRow(run, 10), "Renaming the file <BUREAU.PFL> in <BUREAU.150>.");
    EXPECT_EQ(WindowRow(run, 13), "1 profile(s) converted.");
    EXPECT_EQ(ReadBytes(dir / "ANNEXE" / "BUREAU.150"), old);
    EXPECT_EQ(ReadBytes(dir / "ANNEXE" / "BUREAU.PFL"), NewProfile(old));
    // ANNEXE is still the sole entry where the program was started: the .150 file and the new
    // profile both went beside the original.
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"ANNEXE"});
}

// The rename comes first: when it fails the profile stays as it was.
TEST(Tmbcnv20, AFailedRenameLeavesTheProfileUntouched) {
    struct Case {
        const char* what;
        bool old150Present;
        bool writeProtected;
    };
    for (const Case& c : {Case{"NAME.150 exists already", true, false},
                          Case{"write-protected directory", false, true}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        // The write bits are taken from this subdirectory, so the temporary directory around it
        // keeps its own permissions.
        const fs::path work = dir / "WORK";
        fs::create_directory(work);
        const std::string old = OldProfile(11);
        // Another seed than the profile's, so an overwritten NAME.150 can be told from the one
        // that was there.
        const std::string kept = OldProfile(77);
        WriteBytes(work / "NAME.PFL", old);
        if (c.old150Present)
            WriteBytes(work / "NAME.150", kept);
        if (c.writeProtected)
            fs::permissions(
                work, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);

        const auto run = Convert(work, {"NAME"});
        // Write permission comes back before the checks, so the directory can be emptied when dir
        // goes out of scope. In the other case this adds nothing that matters to the test.
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add);
        // A failed rename counts as a problem with one profile and the run still ends with 0;
        // failures after the rename end with 5 or 101 in the tests further down.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(WindowRow(run, 10), "Renaming the file <NAME.PFL> in <NAME.150>.");
        EXPECT_EQ(WindowRow(run, 11), "Problem with this file.");
        EXPECT_EQ(WindowRow(run, 12), "");
        EXPECT_EQ(WindowRow(run, 13), "0 profile(s) converted.");
        EXPECT_EQ(ReadBytes(work / "NAME.PFL"), old);
        if (c.old150Present) {
            EXPECT_EQ(ReadBytes(work / "NAME.150"), kept);
        }
        // The profile, plus NAME.150 where it was there from the start: the attempt adds no file.
        EXPECT_EQ(Files(work).size(), c.old150Present ? 2u : 1u);
    }
}

TEST(Tmbcnv20, AProblemWithOneProfileDoesNotStopTheNext) {
    testsupport::TempDir dir;
    WriteBytes(dir / "FIRST.PFL", OldProfile(1));
    // Blocks the rename of FIRST.PFL. Three different seeds let the checks below tell which
    // content ended up under which name.
    WriteBytes(dir / "FIRST.150", OldProfile(2));
    WriteBytes(dir / "SECOND.PFL", OldProfile(3));

    const auto run = Convert(dir.path(), {"*"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Problem with this file."), std::string::npos);
    EXPECT_NE(run.out.find("1 profile(s) converted."), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "FIRST.PFL"), OldProfile(1));
    EXPECT_EQ(ReadBytes(dir / "FIRST.150"), OldProfile(2));
    EXPECT_EQ(ReadBytes(dir / "SECOND.150"), OldProfile(3));
    EXPECT_EQ(ReadBytes(dir / "SECOND.PFL"), NewProfile(OldProfile(3)));
}

// After the rename, a failure ends the program with the run time's error
// report: the old profile is whole in NAME.150 and no part of a new NAME.PFL
// is left for the screen reader to load.
void ExpectOldProfileKept(const fs::path& dir, const testsupport::RunResult& run,
                          const std::string& old) {
    // This message comes after a successful rename, so finding it places the failure in the
    // conversion itself; the missing count shows that the run stopped there.
    EXPECT_NE(run.out.find("Conversion of the file <NAME.PFL> ..."), std::string::npos);
    EXPECT_EQ(run.out.find("profile(s) converted"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "NAME.150"), old);
    EXPECT_FALSE(fs::exists(dir / "NAME.PFL"));
}

TEST(Tmbcnv20, AFullDiskAfterTheRenameKeepsTheOldProfile) {
    testsupport::TempDir dir;
    const fs::path disk = dir / "DISK";
    fs::create_directory(disk);
    // Mounting needs privileges that a test run may lack, hence the skip. The old profile fits in
    // the 8k, and the space left over is then used up.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const std::string old = OldProfile(11);
    WriteBytes(disk / "NAME.PFL", old);
    // Fill what is left of the disk.
    const int fill = ::open((disk / "FILL").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(512, 'f');
    // Writes until write returns 0 or an error. A short write is above 0 and the loop goes on, so
    // the last free bytes are used too. If open failed, fill is negative and nothing is written.
    while (fill >= 0 && ::write(fill, block.data(), block.size()) > 0) {
    }
    ::close(fill);

    const auto run = Convert(disk, {"NAME"});
    // The rename needs no room for data and still works on a full disk; it is writing the new
    // profile that fails.
    EXPECT_EQ(run.exitCode, 101) << run.out << run.err;
    ExpectOldProfileKept(disk, run, old);
    EXPECT_EQ(Files(disk), (std::vector<std::string>{"FILL", "NAME.150"}));
    // Must come before dir is destroyed, since a directory that is still a mount point cannot be
    // removed.
    umount(disk.c_str());
}

TEST(Tmbcnv20, ATemporaryFileThatCannotBeCreatedKeepsTheOldProfile) {
    testsupport::TempDir dir;
    const std::string old = OldProfile(11);
    WriteBytes(dir / "NAME.PFL", old);
    WriteBytes(dir / "NAME.$$$", "not ours");
    // Replaces all permissions with read for the owner: the converter cannot open the file for
    // writing, while the test can still read it back at the end.
    fs::permissions(dir / "NAME.$$$", fs::perms::owner_read);

    const auto run = Convert(dir.path(), {"NAME"});
    EXPECT_EQ(run.exitCode, 5) << run.out << run.err;
    ExpectOldProfileKept(dir.path(), run, old);
    EXPECT_EQ(ReadBytes(dir / "NAME.$$$"), "not ours");
}

TEST(Tmbcnv20, ATemporaryNameThatIsALinkIsRefusedAndItsTargetKept) {
    testsupport::TempDir dir, elsewhere;
    const std::string old = OldProfile(12);
    WriteBytes(dir / "NAME.PFL", old);
    WriteBytes(elsewhere / "victim", "precious");
    // Opening NAME.$$$ for writing through this link would overwrite a file in another directory.
    // The converter must stop with error 5 and leave both the link and its target as they are.
    fs::create_symlink(elsewhere / "victim", dir / "NAME.$$$");

    const auto run = Convert(dir.path(), {"NAME"});
    EXPECT_EQ(run.exitCode, 5) << run.out << run.err;
    EXPECT_NE(run.err.find("Runtime error 5"), std::string::npos) << run.err;
    ExpectOldProfileKept(dir.path(), run, old);
    EXPECT_EQ(ReadBytes(elsewhere / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "NAME.$$$"));
}

TEST(Tmbcnv20, TheNewProfileIsOnTheDiskBeforeItTakesTheName) {
    const fs::path strace = "/usr/bin/strace";
    if (!fs::exists(strace))
        GTEST_SKIP() << "strace is not installed";
    testsupport::TempDir dir;
    WriteBytes(dir / "NAME.PFL", OldProfile(13));
    testsupport::RunOptions options;
    options.workDir = dir.path();
    // The leak check cannot run under a tracer.
    options.env = {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
    const fs::path trace = dir / "trace.txt";
    // -y prints the path behind each file descriptor, so a sync call can be matched to NAME.$$$,
    // and -f follows child processes as well.
    const auto run = RunBinary(strace,
                               {"-f", "-y", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                                "-o", trace.string(), testsupport::Program("tmbcnv20"), "NAME"},
                               options);
    if (run.exitCode != 0 || !fs::exists(trace))
        GTEST_SKIP() << "strace cannot trace here: " << run.err;
    ASSERT_EQ(ReadBytes(dir / "NAME.PFL").size(), 1400u);
    // Positions in the trace count from 1, so 0 means not seen. flushed keeps the last flush of
    // the temporary file and renamed the first rename away from it.
    std::size_t flushed = 0, renamed = 0, line = 0;
    for (const std::string& call : testsupport::SplitLines(ReadBytes(trace))) {
        ++line;
        if (call.find("sync(") != std::string::npos && call.find("NAME.$$$>") != std::string::npos)
            flushed = line;
        // The quote and comma after the name pick out NAME.$$$ as the source of the rename. The
        // earlier rename of NAME.PFL to NAME.150 does not match.
        if (call.find("rename") != std::string::npos &&
            call.find("NAME.$$$\",") != std::string::npos && renamed == 0)
            renamed = line;
    }
    EXPECT_GT(flushed, 0u) << ReadBytes(trace);
    // Renaming first would allow a crash to leave NAME.PFL with missing or partial contents.
    EXPECT_GT(renamed, flushed) << ReadBytes(trace);
}

TEST(Tmbcnv20, MoreThan200ProfilesAreTakenAt200ARun) {
    testsupport::TempDir dir;
    // Seeds 0 to 200 all fit in one byte, so each profile has its own contents and a mix-up
    // between files would show.
    for (int i = 0; i < 201; ++i)
        WriteBytes(dir / ("P" + std::to_string(1000 + i) + ".PFL"), OldProfile(i));

    const auto first = Convert(dir.path(), {"P*"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("200 profile(s) converted."), std::string::npos);
    int kept = 0, left = 0;
    for (int i = 0; i < 201; ++i) {
        const std::string base = "P" + std::to_string(1000 + i);
        // A .150 file marks a profile as converted; without one, the .PFL must still hold its old
        // bytes. The test does not say which profile is left over, just that there is one.
        if (fs::exists(dir / (base + ".150"))) {
            ++kept;
            EXPECT_EQ(ReadBytes(dir / (base + ".PFL")), NewProfile(OldProfile(i))) << base;
        } else {
            ++left;
            EXPECT_EQ(ReadBytes(dir / (base + ".PFL")), OldProfile(i)) << base;
        }
    }
    EXPECT_EQ(kept, 200);
    EXPECT_EQ(left, 1);

    // The 200 profiles already converted no longer qualify, which makes room for the one left
    // behind.
    const auto second = Convert(dir.path(), {"P*"});
    EXPECT_NE(second.out.find("1 profile(s) converted."), std::string::npos);
}

TEST(Tmbcnv20, SpeaksEveryMessageButNotTheTitle) {
    if (!fs::exists(testsupport::Program("tmbspeak")))
        GTEST_SKIP() << "the speech driver stand-in is not built";
    // One driver serves all three runs, so Calls returns their messages in run order.
    testsupport::SpeechDriver driver(0x64);
    if (!driver.Running())
        GTEST_SKIP() << "the speech driver stand-in did not start";
    testsupport::TempDir dir;
    WriteBytes(dir / "STANDARD.PFL", OldProfile());
    WriteBytes(dir / "OTHER.PFL", OldProfile());
    // Makes the rename of OTHER.PFL fail, so that the problem message is spoken too.
    WriteBytes(dir / "OTHER.150", OldProfile());

    const auto run = Convert(dir.path(), {"STANDARD"}, driver.Env());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto problem = Convert(dir.path(), {"OTHER"}, driver.Env());
    EXPECT_EQ(problem.exitCode, 0) << problem.err;
    const auto usage = Convert(dir.path(), {}, driver.Env());
    EXPECT_EQ(usage.exitCode, 0) << usage.err;

    // Each message goes to the driver as one text, before it is written.
    EXPECT_EQ(driver.Calls(), (std::vector<std::string>{
                                  "1A 00 Renaming the file <STANDARD.PFL> in <STANDARD.150>.",
                                  "1A 00 Conversion of the file <STANDARD.PFL> ... ",
                                  "1A 00 over.",
                                  "1A 00 1 profile(s) converted.",
                                  "1A 00 Renaming the file <OTHER.PFL> in <OTHER.150>.",
                                  "1A 00 Problem with this file.",
                                  "1A 00 0 profile(s) converted.",
                                  std::string("1A 00 ") + usageLine,
                              }));
}

} // namespace
