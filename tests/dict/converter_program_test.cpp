// The converter run as a user runs it: the final screen, the files left on
// the disk after a success and after each way of failing, and the exit code.
#include "tests/dict/converter_run.h"
#include "tests/dict/dict_fixture.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Sixteen blanks, a corner, 44 double lines and a corner: the frame spans columns 17 to 62. The 44
// match the 42 characters of the title with a blank on each side.
const std::string titleTop = std::string(16, ' ') + "\u2554" + [] {
    std::string line;
    for (int k = 0; k < 44; ++k)
        line += "\u2550";
    return line;
}() + "\u2557";
const std::string titleMiddle =
    std::string(16, ' ') + "\u2551 Conversion of dictionary file for Timbrale \u2551";
// Cuts the double lines out of titleTop by bytes: 16 blanks and a corner of 3 bytes are skipped,
// then 44 characters of 3 bytes each are taken. titleTop must stay defined above, since these
// strings are initialised in the order they are written.
const std::string titleBottom =
    std::string(16, ' ') + "\u255A" + titleTop.substr(16 + 3, 44 * 3) + "\u255D";

// The rows of the screen from row 1, the rest of the 25 empty.
std::vector<std::string> Screen(std::vector<std::string> rows) {
    // Pads with empty rows, but would also drop rows beyond the 25th without notice.
    rows.resize(25);
    return rows;
}

// Seven rows, so the first message that follows lands on row 8, which is index 7 in the list of
// rows.
std::vector<std::string> Header() {
    return {"", "", titleTop, titleMiddle, titleBottom, "", ""};
}

// Works on its own copy of the rows and pads at the end. Pass it rows that are not yet padded:
// anything added to a full screen of 25 would be cut off again.
std::vector<std::string> Append(std::vector<std::string> rows,
                                const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return Screen(rows);
}

// Out of order, with a capital and with two keys for each first letter, so that lower-casing,
// sorting and grouping all show in the result.
const std::string source = "Bonjour=bon jour\r\nab=1\r\naa=2\r\nb=3\r\n";
// What source must become: "aa" and "ab" form one group, "b" and "bonjour" the next, each closed
// by 0x0D. The pieces are split where a digit or a letter from a to f would otherwise be taken
// into the escape before it.
const std::string sourceDictionary = "aa\0"
                                     "2\xFF"
                                     "ab\0"
                                     "1\xFF"
                                     "\rb\0"
                                     "3\xFF"
                                     "bonjour\0bon jour\xFF"
                                     "\r"s;

TEST(ConverterProgram, ASuccessfulRun) {
    testsupport::TempDir drive;
    testsupport::WriteBytes(drive / "fr.DIC", source);
    // The file on the disk is fr.DIC, while the messages show the name in capitals.
    const auto run = dicttest::RunConverter(drive.path(), {"fr"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        dicttest::ScreenRows(run.out),
        Append(Header(),
               {"Processing of the file FR.DIC:", "", "Creation of a temporary file...",
                "     Please wait!.", "Sorting of the temporary file...", "     Please wait!.",
                "Creation of the dictionary file...", "     Please wait!.",
                "Deletion of the temporary file...", "     Please wait!.", "",
                "Conversion of the file FR.DIC over...", "Resulting file: FR------.DTN"}));
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"FR------.DTN", "FR.DIC"}));
    EXPECT_EQ(testsupport::ReadBytes(dicttest::FindFile(drive.path(), "FR------.DTN")),
              sourceDictionary);
}

TEST(ConverterProgram, EveryMessageIsSpokenThroughTheDriver) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> spoken;
    };
    // A transcript line starts with two bytes of the request in hexadecimal; for a message the
    // text follows. The request "16 17" comes once, before the title, and carries no text.
    const std::string title = "1A 00 Conversion of dictionary file for Timbrale";
    const std::string wait = "1A 00      Please wait!.";
    const std::vector<Case> cases = {
        {{"\x82t\x82"},
         {"16 17", title, "1A 00 Processing of the file \u00E9T\u00E9.DIC:",
          "1A 00 Creation of a temporary file...", wait, "1A 00 Sorting of the temporary file...",
          wait, "1A 00 Creation of the dictionary file...", wait,
          "1A 00 Deletion of the temporary file...", wait,
          "1A 00 Conversion of the file \u00E9T\u00E9.DIC over...",
          "1A 00 Resulting file: \u00E9T\u00E9-----.DTN"}},
        {{"absent"},
         {"16 17", title, "1A 00 Processing of the file ABSENT.DIC:",
          "1A 00 Creation of a temporary file...", wait, "1A 00 Error in this operation..."}},
        {{},
         {"16 17", title, "1A 00 Type in a file name without its extension on the command line."}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir drive;
        testsupport::WriteBytes(drive / "\x82T\x82.DIC", source);
        // A new driver for each case, so that its transcript holds a single run. The converter
        // finds it through the environment passed to RunConverter.
        testsupport::SpeechDriver speaker(0x6C);
        if (!speaker.Running())
            GTEST_SKIP() << "tmbspeak is not built";
        const auto run = dicttest::RunConverter(drive.path(), c.args, speaker.Env());
        // The run that ends with the error message and the one that shows the usage also exit with
        // 0; the exit code does not tell them from a success.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(speaker.Transcript(), c.spoken);
    }
}

TEST(ConverterProgram, ExistingResultAndTempFilesAreReplaced) {
    testsupport::TempDir drive;
    testsupport::WriteBytes(drive / "FRANCAIS.DIC", source);
    // Longer than the new result, so the comparison at the end would show any old bytes left after
    // it. The name already has eight letters and gets no dashes.
    testsupport::WriteBytes(drive / "FRANCAIS.DTN", std::string(10000, 'o'));
    testsupport::WriteBytes(drive / "FRANCAIS.TPR", std::string(3000, 't'));
    const auto run = dicttest::RunConverter(drive.path(), {"francais"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dicttest::ScreenRows(run.out)[19], "Resulting file: FRANCAIS.DTN");
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"FRANCAIS.DIC", "FRANCAIS.DTN"}));
    EXPECT_EQ(testsupport::ReadBytes(drive / "FRANCAIS.DTN"), sourceDictionary);
}

TEST(ConverterProgram, ATemporaryOrResultNameThatIsALinkIsRefusedAndItsTargetKept) {
    // The first link has the name of the temporary file, the second that of the result, in small
    // letters: the match between a DOS name and the disk ignores case.
    for (const std::string link : {"FR.TPR", "fr------.DTN"}) {
        testsupport::TempDir drive, elsewhere;
        testsupport::WriteBytes(drive / "fr.DIC", source);
        testsupport::WriteBytes(elsewhere / "victim", "precious");
        fs::create_symlink(elsewhere / "victim", drive / link);
        const auto run = dicttest::RunConverter(drive.path(), {"fr"});
        EXPECT_EQ(run.exitCode, 5) << link << run.err;
        EXPECT_NE(run.err.find("Runtime error 5"), std::string::npos) << link << run.err;
        EXPECT_EQ(testsupport::ReadBytes(elsewhere / "victim"), "precious") << link;
        // The link itself must survive too: it is neither followed nor replaced by a new file.
        EXPECT_TRUE(fs::is_symlink(drive / link)) << link;
    }
}

TEST(ConverterProgram, ANameWithADirectory) {
    // The directory counts in the eight characters: SUB\fr gives SUB\fr--.DTN.
    testsupport::TempDir drive;
    fs::create_directory(drive / "SUB");
    testsupport::WriteBytes(drive / "SUB" / "FR.DIC", source);
    const auto run = dicttest::RunConverter(drive.path(), {"SUB\\fr"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Index 7 is row 8, and index 19 below is row 20, the last message of a successful run.
    EXPECT_EQ(dicttest::ScreenRows(run.out)[7], "Processing of the file SUB\\FR.DIC:");
    EXPECT_EQ(dicttest::ScreenRows(run.out)[19], "Resulting file: SUB\\FR--.DTN");
    // The dashes belong to the file name inside SUB: the four characters of "SUB\" used up half of
    // the eight.
    EXPECT_EQ(dicttest::FileNames(drive / "SUB"), (std::vector<std::string>{"FR--.DTN", "FR.DIC"}));
    EXPECT_EQ(testsupport::ReadBytes(dicttest::FindFile(drive / "SUB", "FR--.DTN")),
              sourceDictionary);
}

TEST(ConverterProgram, WrongArgumentCountsGiveTheUsage) {
    // With two arguments the first, "a", names a source that exists, yet nothing is converted: the
    // count is judged before any file is touched.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        testsupport::TempDir drive;
        testsupport::WriteBytes(drive / "A.DIC", source);
        const auto run = dicttest::RunConverter(drive.path(), args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(
            dicttest::ScreenRows(run.out),
            Append(Header(), {"Type in a file name without its extension on the command line."}));
        EXPECT_EQ(dicttest::FileNames(drive.path()), std::vector<std::string>{"A.DIC"});
    }
}

// What the screen shows when the first step fails: the step is announced before it is tried, and
// no later step follows.
const std::vector<std::string> openingFailed = {"Creation of a temporary file...",
                                                "     Please wait!.", "Error in this operation..."};

TEST(ConverterProgram, ASourceThatCannotBeOpened) {
    struct Case {
        std::string argument, shown;
    };
    // Four ways to fail: no such file; an extension typed by the user, which gives
    // FRANCAIS.DIC.DIC although FRANCAIS.DIC exists; a directory with the right name; a directory
    // in the path that does not exist.
    for (const Case& c : {Case{"absent", "ABSENT"}, Case{"francais.dic", "FRANCAIS.DIC"},
                          Case{"dossier", "DOSSIER"}, Case{"NOWHERE\\fr", "NOWHERE\\FR"}}) {
        SCOPED_TRACE(c.argument);
        testsupport::TempDir drive;
        testsupport::WriteBytes(drive / "FRANCAIS.DIC", source);
        fs::create_directory(drive / "DOSSIER.DIC");
        const auto run = dicttest::RunConverter(drive.path(), {c.argument});
        EXPECT_EQ(run.exitCode, 0);
        std::vector<std::string> expected = {"Processing of the file " + c.shown + ".DIC:", ""};
        expected.insert(expected.end(), openingFailed.begin(), openingFailed.end());
        EXPECT_EQ(dicttest::ScreenRows(run.out), Append(Header(), expected));
        EXPECT_EQ(dicttest::FileNames(drive.path()),
                  (std::vector<std::string>{"DOSSIER.DIC", "FRANCAIS.DIC"}));
        EXPECT_EQ(testsupport::ReadBytes(drive / "FRANCAIS.DIC"), source);
    }
}

// A failure that no message foresees ends with the run time's error report
// and its number as exit code; the source stays as it was.
void ExpectRunError(const testsupport::RunResult& run, int code) {
    EXPECT_EQ(run.exitCode, code) << run.out << run.err;
    EXPECT_NE(run.err.find(std::to_string(code)), std::string::npos) << run.err;
}

TEST(ConverterProgram, AWriteProtectedDirectory) {
    testsupport::TempDir drive;
    testsupport::WriteBytes(drive / "FR.DIC", source);
    // Takes away the write permission and keeps the others, so the source can still be found and
    // read. The failure comes when the temporary file is to be created.
    fs::permissions(drive.path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto run = dicttest::RunConverter(drive.path(), {"fr"});
    ExpectRunError(run, 5);
    EXPECT_EQ(dicttest::FileNames(drive.path()), std::vector<std::string>{"FR.DIC"});
    EXPECT_EQ(testsupport::ReadBytes(drive / "FR.DIC"), source);
}

TEST(ConverterProgram, AWriteProtectedResultFile) {
    testsupport::TempDir drive;
    testsupport::WriteBytes(drive / "FR.DIC", source);
    testsupport::WriteBytes(drive / "FR------.DTN", "old");
    // The mode is set to exactly read for owner and group. The directory stays writable, so
    // creating and sorting the temporary file succeed and the run fails on reaching the result.
    // Deleting or renaming over the old file would get round its mode, and the test demands that
    // this does not happen.
    fs::permissions(drive / "FR------.DTN", fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    const auto run = dicttest::RunConverter(drive.path(), {"fr"});
    ExpectRunError(run, 5);
    // The sorted temporary file stays behind; the old result is untouched.
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"FR------.DTN", "FR.DIC", "FR.TPR"}));
    EXPECT_EQ(testsupport::ReadBytes(drive / "FR------.DTN"), "old");
    EXPECT_EQ(testsupport::ReadBytes(drive / "FR.DIC"), source);
    const auto temp =
        dicttest::EntriesOf(testsupport::ReadBytes(dicttest::FindFile(drive.path(), "FR.TPR")));
    // All four records are present, from "aa" to "bonjour", which shows that the sort was complete
    // before the failure.
    ASSERT_EQ(temp.size(), 4u);
    EXPECT_EQ(temp[0].key, "aa");
    EXPECT_EQ(temp[3].key, "bonjour");
}

// A small disk of its own, mounted for the test; skipped where mounting is
// not allowed.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& size) : mountPoint_(dir_ / "DISK") {
        fs::create_directory(mountPoint_);
        // mount returns 0 on success. Without the right to mount, mounted_ stays false, and the
        // tests ask for it before using the disk.
        mounted_ = mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    // Unmounting happens here, before the members are destroyed, so dir_ is no longer in use as a
    // mount point when its own destructor runs.
    ~SmallDisk() {
        if (mounted_)
            umount(mountPoint_.c_str());
    }
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return mountPoint_; }
    // Fills the disk until only the given number of bytes is free.
    void LeaveFree(std::uintmax_t bytes) {
        // The word struct is needed because a function has the same name.
        struct statvfs info {};
        statvfs(mountPoint_.c_str(), &info);
        // Free blocks times block size; the cast makes the product a wide one. If less than the
        // wanted amount is free already, no filler is written.
        const std::uintmax_t free = static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
        if (free > bytes)
            testsupport::WriteBytes(mountPoint_ / "FILLER", std::string(free - bytes, 'f'));
    }

  private:
    // Must stay declared before mountPoint_, whose initialiser uses it: members are initialised in
    // the order of declaration.
    testsupport::TempDir dir_;
    fs::path mountPoint_;
    bool mounted_ = false;
};

// Each line has 7 + 1 + 200 + 2 = 210 bytes. Counting from 1000 keeps the number at four digits,
// so the keys are distinct and already in order.
std::string LongSource(int lines) {
    std::string text;
    for (int k = 0; k < lines; ++k)
        text += "mot" + std::to_string(1000 + k) + "=" + std::string(200, 'v') + "\r\n";
    return text;
}

TEST(ConverterProgram, ADiskThatFillsWhileTheTempFileIsWritten) {
    SmallDisk disk("64k");
    if (!disk.mounted())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // The source takes 42,000 of the 65,536 bytes and fits; the 200 records need 102,400 and
    // cannot.
    const std::string text = LongSource(200); // 100 KiB of records
    testsupport::WriteBytes(disk.path() / "FR.DIC", text);
    const auto run = dicttest::RunConverter(disk.path(), {"fr"});
    ExpectRunError(run, 101);
    EXPECT_EQ(testsupport::ReadBytes(disk.path() / "FR.DIC"), text);
    // The unfinished temporary file is left on the disk, since the run time ends the program
    // before the step that deletes it.
    EXPECT_FALSE(dicttest::FindFile(disk.path(), "FR.TPR").empty());
    EXPECT_TRUE(dicttest::FindFile(disk.path(), "FR------.DTN").empty());
}

TEST(ConverterProgram, ADiskThatFillsWhileTheResultIsWritten) {
    SmallDisk disk("256k");
    if (!disk.mounted())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const std::string text = LongSource(40); // 20 KiB of records, about 8 KiB of result
    testsupport::WriteBytes(disk.path() / "FR.DIC", text);
    // Called after the source is written, so that its space is already counted. The 20,480 bytes
    // of records fit and leave 4096, while the result needs 40 * 209 + 1 = 8361: creation and
    // sorting succeed, and the build runs out of room.
    disk.LeaveFree(40 * 512 + 4096);
    const auto run = dicttest::RunConverter(disk.path(), {"fr"});
    ExpectRunError(run, 101);
    EXPECT_EQ(testsupport::ReadBytes(disk.path() / "FR.DIC"), text);
    const auto temp = dicttest::FindFile(disk.path(), "FR.TPR");
    ASSERT_FALSE(temp.empty());
    // All 40 records are still there, so the failure belongs to the build and not to an earlier
    // step.
    EXPECT_EQ(testsupport::ReadBytes(temp).size(), 40u * 512);
    // No part of a dictionary under its name, and nothing of the unfinished one.
    EXPECT_TRUE(dicttest::FindFile(disk.path(), "FR------.DTN").empty());
    EXPECT_TRUE(dicttest::FindFile(disk.path(), "FR------.$$$").empty());
}

} // namespace
