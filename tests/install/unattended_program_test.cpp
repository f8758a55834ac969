// The unattended installation, `tmbinstall NAME OPTION`, from the first
// diskette to the end signal with no key typed, and the names and options
// it refuses before anything is installed.
#include "install/main_flow.h"
#include "install/unattended_keys.h"

#include "tests/install/install_run.h"
#include "tests/install/installed_files.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::ReadBytes;

// Runs the installer with a driver name and an option as arguments, then judges the run by its
// exit code, the files left on the C drive, the screen and the bells. Cases with small made-up
// files fill diskette 1 through FirstDiskette first, so that a refusal comes from the arguments
// and not from an empty diskette. The key list behind such a run is also checked by itself, as
// plain numbers. The tests on the built product diskettes are skipped when those are absent; the
// one with two installers compares whole disks, first by names and sizes, then byte by byte.
void FirstDiskette(install_test::Machine& disks) {
    install_test::MakeFile(disks.disk1 / "program/TIMBRALE.COM", "main");
    install_test::MakeFile(disks.disk1 / "program/TMBDOC.EXE", "reader");
    install_test::MakeFile(disks.disk1 / "annexe/STANDARD.PFL", "standard");
    install_test::MakeFile(disks.disk1 / "annexe/TMB.DAT", "data");
    install_test::MakeFile(disks.disk1 / "annexe/ANGLAIS-.PFL", "english");
    install_test::MakeFile(disks.disk1 / "annexe/ANGLAIS-.DTN", "english words");
    install_test::MakeFile(disks.disk1 / "document/TIMBRAL0.TXT", "contents");
    install_test::MakeFile(disks.disk1 / "pilote/KEYNOTSA.COM", "driver");
    install_test::MakeFile(disks.disk1 / "annexe/KEYNOTSA.INI", "settings");
    install_test::MakeFile(disks.disk1 / "document/KEYNOTSA.TXT", "notes");
    install_test::MakeFile(disks.disk1 / "util/CLOCK.COM", "clock");
}

TEST(UnattendedProgram, KeynoteSaOnTheSecondPortToTheEnd) {
    // Both spellings must leave the same KEYNOTSA.bat in capitals: the file takes its name from
    // the driver's entry, not from the argument as typed.
    for (const char* name : {"KEYNOTSA", "keynotsa"}) {
        SCOPED_TRACE(name);
        install_test::Machine disks;
        FirstDiskette(disks);
        const auto run = disks.Install("", {name, "2"});
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // The whole list is compared, so one file too many fails as surely as one too few.
        // Capitals sort before small letters, hence the two directories at the end.
        EXPECT_EQ(installtest::FileNames(disks.c),
                  (std::vector<std::string>{"KEYNOTSA.bat", "TMBDOC.bat", "TMBOFF.bat", "timbrale",
                                            "tmbutil"}));
        EXPECT_EQ(ReadBytes(disks.c / "KEYNOTSA.bat"), installtest::DriverBatch("KEYNOTSA", '2'));
        EXPECT_EQ(ReadBytes(disks.c / "TMBOFF.bat"), installtest::offBatch);
        EXPECT_EQ(ReadBytes(disks.c / "TMBDOC.bat"), installtest::manualBatch);
        // The main program, the driver's three files, every profile.
        EXPECT_EQ(
            installtest::FileNames(disks.c / "timbrale"),
            (std::vector<std::string>{"ANGLAIS-.DTN", "ANGLAIS-.PFL", "KEYNOTSA.COM",
                                      "KEYNOTSA.INI", "KEYNOTSA.TXT", "STANDARD.PFL",
                                      "TIMBRAL0.TXT", "TIMBRALE.COM", "TMB.DAT", "TMBDOC.EXE"}));
        EXPECT_EQ(installtest::FileNames(disks.c / "tmbutil"),
                  std::vector<std::string>{"CLOCK.COM"});
        // The end signal, then a blank screen.
        std::vector<std::string> tones;
        // Only notes that begin with "sound" count; in "nosound" the word starts at position 2, so
        // it is passed over.
        for (const install_test::Step& step : run.steps)
            for (const std::string& note : step.notes)
                if (note.rfind("sound", 0) == 0)
                    tones.push_back(note);
        // Must stop the test here: with fewer than four tones, end() - 4 below would point before
        // the start of the vector.
        ASSERT_GE(tones.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(tones.end() - 4, tones.end()),
                  (std::vector<std::string>{"sound 500", "sound 250", "sound 500", "sound 500"}));
        // One empty line for each of the 25 rows, so nothing may remain on the screen.
        EXPECT_EQ(run.result.out, std::string(25, '\n'));
        // A menu beeps at a key it cannot use, so silence shows that each prepared key met the
        // window it was meant for.
        EXPECT_EQ(run.Bells(), 0);
    }
}

TEST(UnattendedProgram, RefusedBeforeAnythingIsInstalled) {
    struct Case {
        std::string name, option;
    };
    // The option is held to 1-20 and also to the driver's own window: 5 is within 1-20 but
    // KEYNOTSA has four ports. "OTHER DRIVERS" becomes "OTHER DRIV" and "PREVIOUS MENU" becomes
    // "PREVIOUS M", so neither menu line can be taken for a driver.
    const Case cases[] = {
        {"KEYNOTSA", "5"},  // beyond the four ports of its window
        {"APOLLO1", "9"},   // beyond its eight
        {"INFOVOXC", "11"}, // beyond its ten
        {"KEYNOTSA", "0"},      {"KEYNOTSA", "21"},
        {"KEYNOTSA", "x"},      {"--------", "1"}, // only the fillers carry it
        {"OTHER DRIVERS", "1"},                    // cut to 10 characters: no entry
        {"PREVIOUS MENU", "1"}, {"MELO_AR", "1"},  // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.option);
        // A new machine for each case, or files left by one case would spoil the empty-disk check
        // of the next.
        install_test::Machine disks;
        FirstDiskette(disks);
        const auto run = disks.Install("", {c.name, c.option});
        EXPECT_EQ(run.result.exitCode, 1) << run.result.err;
        EXPECT_TRUE(std::filesystem::is_empty(disks.c));
        // The refusal is heard once; together with exit code 1 and an empty disk it is the whole
        // effect of a bad argument.
        EXPECT_EQ(run.Bells(), 1);
    }
}

TEST(UnattendedProgram, OptionOfADriverWithoutWindow) {
    // No window reads the option's key; the driver's own number is written,
    // whichever option of 1-20 is given.
    for (const char* option : {"15", "20"}) {
        SCOPED_TRACE(option);
        install_test::Machine disks;
        FirstDiskette(disks);
        // FirstDiskette has no file for this driver, so it is added here.
        install_test::MakeFile(disks.disk1 / "pilote/KEYNOTVC.COM", "driver");
        const auto run = disks.Install("", {"KEYNOTVC", option});
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // The same 'l' is expected for 15 and for 20, which shows that neither option reaches the
        // batch file.
        EXPECT_EQ(ReadBytes(disks.c / "KEYNOTVC.bat"), installtest::DriverBatch("KEYNOTVC", 'l'));
    }
}

TEST(UnattendedProgram, TheOptionWindowsLastItem) {
    // The fourth port, the last item of KEYNOTSA's window, is installed.
    install_test::Machine disks;
    FirstDiskette(disks);
    // The upper edge of the range: 4 is accepted here, while 5 is refused with a bell in the test
    // of refusals.
    const auto run = disks.Install("", {"KEYNOTSA", "4"});
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(ReadBytes(disks.c / "KEYNOTSA.bat"), installtest::DriverBatch("KEYNOTSA", '4'));
    EXPECT_EQ(run.Bells(), 0);
}

TEST(UnattendedKeys, SecondWindowOpenedFirst) {
    using tmbinstall::FunctionKey;
    using tmbinstall::Keystroke;
    // A keystroke is the scan code in the high byte and the character in the low byte. Return is
    // 0x1C and 0x0D; End and Up have no character, so their low byte is 0.
    const std::uint16_t end = 0x4F00, up = 0x4800, enter = 0x1C0D;
    // Function keys count up from 0x3B00, so driver 4 is F4 (0x3E00) and option 2 is F2 (0x3C00).
    // Two Returns follow, then End and Return leave the window.
    EXPECT_EQ(tmbinstall::DriverWindowKeys(4, 2),
              (std::vector<std::uint16_t>{0x3E00, 0x3C00, enter, enter, end, enter}));
    // Driver 16 is in the second window. End and Up reach the line above the last, Return opens
    // the window, and 16 - 12 = 4 gives F4 again. Two windows are now open, so End and Return come
    // twice.
    EXPECT_EQ(tmbinstall::DriverWindowKeys(16, 3),
              (std::vector<std::uint16_t>{end, up, enter, 0x3E00, 0x3D00, enter, enter, end, enter,
                                          end, enter}));
    // The last function key in both places: 22 - 12 = 10, and F10 is 0x3B00 + 9 * 0x100 = 0x4400.
    EXPECT_EQ(tmbinstall::DriverWindowKeys(22, 10),
              (std::vector<std::uint16_t>{end, up, enter, 0x4400, 0x4400, enter, enter, end, enter,
                                          end, enter}));
    EXPECT_EQ(FunctionKey(1), 0x3B00);
    EXPECT_EQ(Keystroke(0x1C, 0x0D), enter);
}

} // namespace

namespace {

// The product diskettes of the build (the target timbrale_diskettes).
std::filesystem::path BuiltDiskette(int n) {
    // The diskettes lie beside the program directory: /b/bin gives /b/diskettes/disk1. The macro
    // must not end in a slash, or parent_path would strip only that slash.
    return std::filesystem::path(TIMBRALE_BIN_DIR).parent_path() / "diskettes" /
           ("disk" + std::to_string(n));
}

TEST(UnattendedProgram, FromTheProductDiskettes) {
    if (!std::filesystem::exists(BuiltDiskette(1) / "INSTALL.EXE"))
        GTEST_SKIP() << "the product diskettes are not built";
    testsupport::TempDir hardDisk;
    // The log has a directory of its own, so that it never appears among the installed files.
    testsupport::TempDir logDir;
    testsupport::RunOptions options;
    options.workDir = BuiltDiskette(1);
    // Semicolons separate the drives and bars separate the diskettes of one drive; the first one
    // named is in the drive at the start.
    options.env = {
        {"TIMBRALE_DRIVES", "A=" + BuiltDiskette(1).string() + "|" + BuiltDiskette(2).string() +
                                "|" + BuiltDiskette(3).string() + ";C=" + hardDisk.path().string()},
        {"TIMBRALE_CONSOLE_LOG", (logDir / "log").string()}};
    // INSTALL.EXE of the first diskette, as a user starts it.
    const auto run =
        testsupport::RunBinary(BuiltDiskette(1) / "INSTALL.EXE", {"KEYNOTSA", "2"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(hardDisk / "KEYNOTSA.bat"), installtest::DriverBatch("KEYNOTSA", '2'));
    // Every profile with its dictionaries, and the group before the "-".
    const auto installed = installtest::FileNames(hardDisk / "timbrale");
    // Only the presence of these files is asked for, so other files on the diskettes do not upset
    // the test.
    for (const char* file : {"STANDARD.PFL", "STANDARD.DTN", "ANGLAIS-.PFL", "ANGLAIS-.DTN",
                             "ANGLAIS.DIC", "TMBDOC--.PFL", "TMBDOC.DIC"})
        EXPECT_NE(std::find(installed.begin(), installed.end(), file), installed.end()) << file;
    // The suite's utilities, as they are on the diskette.
    EXPECT_EQ(installtest::FileNames(hardDisk / "tmbutil"),
              installtest::FileNames(BuiltDiskette(1) / "util"));
    // The name lists were compared just above; this loop adds the contents.
    for (const std::string& name : installtest::FileNames(BuiltDiskette(1) / "util"))
        EXPECT_EQ(ReadBytes(hardDisk / "tmbutil" / name),
                  ReadBytes(BuiltDiskette(1) / "util" / name))
            << name;
}

// Every entry under root, by its path from root: "<dir>" for a directory,
// else the size of the file.
std::map<std::string, std::string> EntriesUnder(const std::filesystem::path& root) {
    // The directory iterator gives no fixed order. A map sorts by path, so two trees can be
    // compared with a plain ==.
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries[entry.path().lexically_relative(root).string()] =
            entry.is_directory() ? "<dir>" : std::to_string(entry.file_size());
    return entries;
}

// True when two files hold the same bytes, read a piece at a time.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream one(a, std::ios::binary), other(b, std::ios::binary);
    std::vector<char> mine(1 << 16), theirs(1 << 16);
    // A read that comes up short still fills gcount but fails the stream, so the last piece is
    // compared before the loop ends. A file of 70000 bytes goes in pieces of 65536 and 4464.
    while (one && other) {
        one.read(mine.data(), static_cast<std::streamsize>(mine.size()));
        other.read(theirs.data(), static_cast<std::streamsize>(theirs.size()));
        if (one.gcount() != other.gcount() ||
            !std::equal(mine.begin(), mine.begin() + one.gcount(), theirs.begin()))
            return false;
    }
    // After equal pieces both streams end together. If just one file could not be opened, the loop
    // is skipped and the answer is false.
    return !one && !other;
}

TEST(UnattendedProgram, TwoAtOnceIntoTheSameDisk) {
    if (!std::filesystem::exists(BuiltDiskette(1) / "INSTALL.EXE"))
        GTEST_SKIP() << "the product diskettes are not built";
    const std::string diskettes = "A=" + BuiltDiskette(1).string() + "|" +
                                  BuiltDiskette(2).string() + "|" + BuiltDiskette(3).string();
    // Returns as soon as the process is started, without waiting for it; this is what lets two
    // installers overlap.
    const auto installer = [&](const std::filesystem::path& hardDisk) {
        testsupport::ChildOptions options;
        options.workDir = BuiltDiskette(1);
        options.env = {{"TIMBRALE_DRIVES", diskettes + ";C=" + hardDisk.string()}};
        options.io = testsupport::ChildOptions::Io::quiet;
        options.dieWithTest = true;
        return testsupport::StartChild(
            {(BuiltDiskette(1) / "INSTALL.EXE").string(), "KEYNOTSA", "2"}, options);
    };
    testsupport::TempDir alone;
    // Everything below is measured against this disk, so a failed run here ends the test.
    ASSERT_EQ(testsupport::WaitForChild(installer(alone.path()).pid), 0);
    const auto expected = EntriesUnder(alone.path());
    // Each creates the files the other may have made since it looked: both
    // end well, and the disk holds what one installer alone leaves.
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        testsupport::TempDir hardDisk;
        const testsupport::Child first = installer(hardDisk.path());
        // Started before the first is waited for; otherwise the two would run one after the other.
        const testsupport::Child second = installer(hardDisk.path());
        // EXPECT and not ASSERT, so that the second installer is waited for even when the first
        // has failed, before the directory goes away.
        EXPECT_EQ(testsupport::WaitForChild(first.pid), 0);
        EXPECT_EQ(testsupport::WaitForChild(second.pid), 0);
        const auto entries = EntriesUnder(hardDisk.path());
        EXPECT_EQ(entries, expected);
        // When the lists differ a file may be missing, and comparing bytes would only repeat the
        // failure.
        if (entries != expected)
            continue;
        for (const auto& [path, what] : expected) {
            // The lists hold sizes only, so two files of equal length with different contents are
            // caught here.
            if (what != "<dir>") {
                EXPECT_TRUE(SameBytes(hardDisk / path, alone / path)) << path;
            }
        }
    }
}

} // namespace
