// TIMBRALE: the main program copied from the first diskette, the diskette
// asked for by its label, and the failures that end the installer.
#include "tests/install/install_run.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace install_test {
namespace {

// Row 1 of the installer's work window is row 8 of the screen, so its row 10 is screen row 17.
int WindowRow(int r) {
    return 7 + r;
}

// The first diskette's files: those of the main program, and others.
void MainProgramFiles(const Machine& machine, long when) {
    const std::filesystem::path& d = machine.disk1;
    // The files copied get times two seconds apart, so that each keeps a time of its own in DOS's
    // 2-second steps and a mixed-up date shows.
    MakeFile(d / "program" / "TIMBRALE.COM", std::string(3000, 'T'), when);
    MakeFile(d / "program" / "TMBDOC.EXE", "doc", when + 2);
    MakeFile(d / "annexe" / "KEYS.DAT", "keys", when + 4);
    MakeFile(d / "annexe" / "STANDARD.PFL", std::string(1400, '\0'), when + 6);
    MakeFile(d / "annexe" / "STANDARD.DTN", "\r", when + 8);
    MakeFile(d / "annexe" / "TMBDOC--.PFL", std::string(1400, '\1'), when + 10);
    // This file and the other two marked the same way lie beside files that are copied, which
    // shows that the installer picks by name and does not take whole directories.
    MakeFile(d / "annexe" / "ANGLAIS-.PFL", "not copied");
    MakeFile(d / "annexe" / "KEYNOTSA.INI", "not copied");
    MakeFile(d / "document" / "TIMBRAL0.TXT", "contents", when + 12);
    MakeFile(d / "document" / "TIMBRALA.TXT", "chapter", when + 14);
    MakeFile(d / "document" / "KEYNOTSA.TXT", "not copied");
}

// End goes to the last entry of the menu and Return takes it, which ends the installer.
const std::string exitKeys = end + enter;

TEST(MainProgram, TheFiveGroupsAreCopiedWithTheirLinesAndDates) {
    Machine machine;
    const long when = LocalTime(2023, 11, 20, 8, 30, 0);
    MainProgramFiles(machine, when);
    InstallRun run = machine.Install(down + enter + enter + exitKeys);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // Within a group the files come sorted by name, not in the order they were made: STANDARD.DTN
    // is shown before STANDARD.PFL although it was written after it.
    const std::vector<std::string> lines = {
        "Copying the file: TIMBRALE.COM", "Copying the file: TMBDOC.EXE",
        "Copying the file: KEYS.DAT",     "Copying the file: STANDARD.DTN",
        "Copying the file: STANDARD.PFL", "Copying the file: TMBDOC--.PFL",
        "Copying the file: TIMBRAL0.TXT", "Copying the file: TIMBRALA.TXT",
    };
    // A step holds the screen before its key. Down is step 0 and the Return that starts the copy
    // is step 1, so step 2 shows the finished copy waiting for its Return.
    const Step& over = run.steps[2];
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Row(over, WindowRow(1 + static_cast<int>(i))), WorkAreaRow(lines[i]));
    // An empty row 9 shows that no ninth file was announced before the prompt on row 10.
    EXPECT_EQ(Row(over, WindowRow(9)), WorkAreaRow(""));
    EXPECT_EQ(Row(over, WindowRow(10)), WorkAreaRow("Copy is over! Press <Return> :"));
    const std::filesystem::path mainDir = machine.c / "timbrale";
    const std::vector<std::pair<std::string, long>> copied = {
        {"TIMBRALE.COM", when},      {"TMBDOC.EXE", when + 2},    {"KEYS.DAT", when + 4},
        {"STANDARD.PFL", when + 6},  {"STANDARD.DTN", when + 8},  {"TMBDOC--.PFL", when + 10},
        {"TIMBRAL0.TXT", when + 12}, {"TIMBRALA.TXT", when + 14},
    };
    for (const auto& [name, time] : copied) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileTime(mainDir / name), time);
    }
    EXPECT_EQ(testsupport::ReadBytes(mainDir / "TIMBRALE.COM"), std::string(3000, 'T'));
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mainDir))
        ++count;
    // The names checked above cannot reveal an extra file; the count does, and so rules out the
    // files marked as not copied.
    EXPECT_EQ(count, copied.size());
    // Back in the menu on DRIVERS.
    EXPECT_EQ(AttributeAt(run.steps[3], 37, 11), 0x70);
}

TEST(MainProgram, AnExistingMainDirectoryIsUsedAndItsFilesReplaced) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    MakeFile(machine.c / "timbrale" / "TIMBRALE.COM", "old");
    // No file of this name is on the diskette, so it stays only if the installer leaves the rest
    // of the directory alone.
    MakeFile(machine.c / "timbrale" / "MINE.TXT", "kept");
    InstallRun run = machine.Install(down + enter + enter + exitKeys);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRALE.COM"),
              std::string(3000, 'T'));
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "MINE.TXT"), "kept");
}

TEST(MainProgram, AMainDirectoryThatCannotBeMade) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    // CUSTOMISE: a main directory below one that does not exist.
    const std::string customise = enter + ctrlY + "c:\\no\\main" + enter + enter + enter + enter;
    // No Down is needed here: after CUSTOMISE the menu already stands on the next entry, so the
    // first Return starts the copy and the second answers the message.
    InstallRun run = machine.Install(customise + enter + enter + exitKeys);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // Counted from the end, so the length of the typed path does not matter: the final screen, the
    // Return on EXIT, the End key, and before them the Return that answers the message.
    const Step& stopped = run.steps[run.steps.size() - 4];
    EXPECT_EQ(Row(stopped, WindowRow(1)),
              WorkAreaRow("Indeterminate error, installation stopped..."));
}

TEST(MainProgram, TheDisketteIsAskedForUntilItIsInTheDrive) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    // F12 in the menu: diskette 2 is in the drive. The request; Return with
    // the wrong one asks again at the same place; F12 twice (3, then 1).
    InstallRun run =
        machine.Install(f12 + down + enter + enter + f12 + f12 + enter + enter + exitKeys);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_GE(run.steps.size(), 5u);
    // F12 leaves a note and no step of its own. The steps are therefore Down, the Return that
    // starts the copy, then the Return with the wrong diskette (2) and the one with the right
    // diskette (3), both showing the request.
    for (const Step* step : {&run.steps[2], &run.steps[3]}) {
        EXPECT_EQ(Row(*step, WindowRow(1)), WorkAreaRow(""));
        EXPECT_EQ(Row(*step, WindowRow(2)),
                  WorkAreaRow("Insert the diskette <TIMBRALE #1> in drive"));
        EXPECT_EQ(Row(*step, WindowRow(3)), WorkAreaRow("     and press <Return> :"));
    }
    // Bells belong to the step whose key they follow: one for the first request after step 1, one
    // for the repeated request after step 2.
    EXPECT_EQ(run.steps[1].bells, 1);
    EXPECT_EQ(run.steps[2].bells, 1);
    // Then the copy, from the remembered place down.
    const Step& over = run.steps[4];
    EXPECT_EQ(Row(over, WindowRow(4)), WorkAreaRow("Copying the file: TIMBRALE.COM"));
    EXPECT_TRUE(std::filesystem::exists(machine.c / "timbrale" / "TIMBRALE.COM"));
    // The notes give the host directory put in the drive at each F12. After the third diskette the
    // first comes round again.
    std::vector<std::string> changes;
    for (const Step& step : run.steps)
        for (const std::string& note : step.notes)
            if (note.rfind("diskette ", 0) == 0)
                changes.push_back(note);
    EXPECT_EQ(changes, (std::vector<std::string>{"diskette A: " + machine.disk2.string(),
                                                 "diskette A: " + machine.disk3.string(),
                                                 "diskette A: " + machine.disk1.string()}));
}

TEST(MainProgram, AWriteProtectedHardDiskEndsWithTheErrorReport) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    MakeFile(machine.c / "CONFIG.SYS", "files=20\r\n");
    // Mode 0555 leaves the directory readable but refuses an ordinary user new entries, so the
    // main directory cannot be made in it.
    chmod(machine.c.c_str(), 0555);
    InstallRun run = machine.Install(down + enter + enter + exitKeys);
    // Write access is given back before the checks, whatever the run did.
    chmod(machine.c.c_str(), 0755);
    EXPECT_NE(run.result.exitCode, 0);
    EXPECT_NE((run.result.out + run.result.err).find("Runtime error"), std::string::npos);
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "CONFIG.SYS"), "files=20\r\n");
}

TEST(MainProgram, AFullHardDiskEndsWithTheDiskWriteError) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    // Replaces the three-byte file made above. At 200 KB it cannot fit on the 64 KB disk, while
    // TIMBRALE.COM, copied before it, does.
    MakeFile(machine.disk1 / "program" / "TMBDOC.EXE", std::string(200 * 1024, 'd'));
    if (mount("tmpfs", machine.c.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // Declared after the machine and so destroyed before it: the small disk is unmounted while its
    // mount point still exists, also when a check ends the test early.
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{machine.c};
    // Has to be written after the mount, which hides whatever the directory held before.
    MakeFile(machine.c / "AUTOEXEC.BAT", "@echo off\r\n");
    InstallRun run = machine.Install(down + enter + enter + exitKeys);
    EXPECT_EQ(run.result.exitCode, 101);
    EXPECT_NE((run.result.out + run.result.err).find("Runtime error 101"), std::string::npos);
    // The file copied before stays whole; the one being written as far as
    // it got; nothing else on the disk is touched.
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRALE.COM"),
              std::string(3000, 'T'));
    // file_size throws when the file is missing, so this check also needs the partly written file
    // to be there.
    EXPECT_LT(std::filesystem::file_size(machine.c / "timbrale" / "TMBDOC.EXE"), 200u * 1024);
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "AUTOEXEC.BAT"), "@echo off\r\n");
}

TEST(MainProgram, AFailingCopyKeepsTheFilesCopiedBefore) {
    Machine machine;
    MainProgramFiles(machine, LocalTime(2023, 1, 1, 0, 0, 0));
    // A read-only file of the manual on the hard disk cannot be replaced: the
    // program ends with its DOS error, the files copied before stay.
    MakeFile(machine.c / "timbrale" / "TIMBRAL0.TXT", "read-only");
    // The manual is the last group copied, so the failure comes after the main program and the
    // profiles are in place. Error 5 is DOS's "access denied".
    chmod((machine.c / "timbrale" / "TIMBRAL0.TXT").c_str(), 0444);
    InstallRun run = machine.Install(down + enter + enter + exitKeys);
    EXPECT_EQ(run.result.exitCode, 5);
    EXPECT_NE((run.result.out + run.result.err).find("Runtime error 5"), std::string::npos);
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRAL0.TXT"), "read-only");
    EXPECT_EQ(testsupport::ReadBytes(machine.c / "timbrale" / "TIMBRALE.COM"),
              std::string(3000, 'T'));
    // TMBDOC--.PFL is the last file before the one that fails and TIMBRALA.TXT the one after it,
    // so the two checks fix the place where the copy stopped.
    EXPECT_TRUE(std::filesystem::exists(machine.c / "timbrale" / "TMBDOC--.PFL"));
    EXPECT_FALSE(std::filesystem::exists(machine.c / "timbrale" / "TIMBRALA.TXT"));
}

} // namespace
} // namespace install_test
