// PROFILES, UTILITIES, MANUAL and WINDOWS 3.1 through the real installer.
#include "tests/install/install_fixture.h"
#include "tests/install/install_run.h"
#include "tests/install/installed_files.h"
#include "tests/support/speech_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using install_test::Extended;
using install_test::FunctionKey;
const std::string returnKey = install_test::enter;
using testsupport::ReadBytes;

const std::string escapeKey = "\x1B";
const std::string down = Extended(0x50), up = Extended(0x48), left = Extended(0x4B),
                  right = Extended(0x4D);
// F8 takes EXIT straight from the main menu, wherever the highlight stands.
const std::string exitMenu = FunctionKey(8);
// The vertical frame character in UTF-8: three bytes for one column, which is why positions are
// worked out with side.size().
const std::string side = "\xE2\x94\x82";

// Gives the names in the order they first appear. A line stays visible on several screens while
// the copy goes on, so a name already found is passed over; a file copied twice therefore counts
// once.
std::vector<std::string> Copied(const install_test::InstallRun& run) {
    std::vector<std::string> names;
    const std::string mark = "Copying the file: ";
    // Every screen of the log, in order: each name once.
    for (const install_test::Step& step : run.steps)
        for (const std::string& row : step.screen) {
            const std::size_t at = row.find(mark);
            if (at == std::string::npos)
                continue;
            std::string name = row.substr(at + mark.size());
            // Cuts the padding and the frame after the name: "A.DTN" followed by blanks and the
            // frame gives "A.DTN".
            name = name.substr(0, name.find(' '));
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    return names;
}

// The row of a screen inside the work area's frame, without the frame.
std::string WorkRow(const install_test::Step& step, int row) {
    std::string text = install_test::Row(step, row);
    const std::size_t first = text.find(side);
    const std::size_t last = text.rfind(side);
    // A row with no frame, or with just one frame character, is given back whole.
    if (first == std::string::npos || last == first)
        return text;
    // Skips the left frame and the two blanks after it. With the frame at byte 1 the text starts
    // at byte 6, which is column 5 of the screen, and the length stops just before the right
    // frame.
    return text.substr(first + side.size() + 2, last - first - side.size() - 2);
}

// For a text of blanks alone the search gives npos, and npos + 1 is 0, so the result is empty.
std::string Trimmed(std::string text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class ProfilesProgram : public ::testing::Test {
  protected:
    // The installer refuses to copy profiles while the main directory is missing, so the fixture
    // makes it without running a main program installation.
    void SetUp() override { std::filesystem::create_directories(disks.c / "timbrale"); }
    void Profiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            install_test::MakeFile(disks.disk1 / "annexe" / name, name);
    }
    install_test::Machine disks;
};

TEST_F(ProfilesProgram, ListOrderShownNamesAndGroups) {
    // The entries of the list come from the names in .PFL: C.DIC has no profile and gets no entry.
    // A-FR comes before A because '-' sorts before '.', and it is shown without its suffix, so two
    // entries read A.
    Profiles({"B.PFL", "A-FR.PFL", "A.PFL", "A-FR.DTN", "A.DTN", "B.DTN", "C.DIC"});
    // X.PFL is a directory here. It is listed like a profile, and choosing it copies the files it
    // holds, whatever their extension.
    install_test::MakeFile(disks.disk1 / "annexe/X.PFL/P1.PFL", "p1");
    install_test::MakeFile(disks.disk1 / "annexe/X.PFL/P2.DAT", "p2");
    testsupport::SpeechDriver speech;
    // PROFILES, PARTIAL, Return on the first entry, Return at the prompt;
    // down to X and Return, Return; Escape; RETURN; EXIT.
    const auto run =
        disks.Install(FunctionKey(4) + FunctionKey(1) + returnKey + returnKey + down + down + down +
                          returnKey + returnKey + escapeKey + FunctionKey(3) + exitMenu,
                      {}, speech.Env());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& screens = run.steps;
    // The grid at its first key: A, A, B, X in the first column.
    const auto grid = std::find_if(screens.begin(), screens.end(), [](const install_test::Step& s) {
        return Trimmed(WorkRow(s, 11)) == "X";
    });
    ASSERT_NE(grid, screens.end());
    EXPECT_EQ(Trimmed(WorkRow(*grid, 8)), "A");
    EXPECT_EQ(Trimmed(WorkRow(*grid, 9)), "A");
    EXPECT_EQ(Trimmed(WorkRow(*grid, 10)), "B");
    // The first entry highlighted (column 5 of the screen, row 8), the
    // others in the normal attribute.
    EXPECT_EQ(install_test::AttributeAt(*grid, 5, 8), 0x70);
    EXPECT_EQ(install_test::AttributeAt(*grid, 5, 9), 0x07);
    // The screen vector counts from 0, unlike Row and WorkRow, so index 24 is row 25.
    EXPECT_EQ(grid->screen[24],
              " Press <Return> to copy the chosen profile; <Escape> to go back to "
              "the menu.");
    // A-FR.* then A.*, then the files of the directory X.PFL.
    EXPECT_EQ(Copied(run), (std::vector<std::string>{"A-FR.DTN", "A-FR.PFL", "A.DTN", "A.PFL",
                                                     "P1.PFL", "P2.DAT"}));
    // The files of B and C.DIC are missing from the directory because neither was chosen. The
    // files of X.PFL land directly in it, with no directory of their own.
    EXPECT_EQ(
        installtest::FileNames(disks.c / "timbrale"),
        (std::vector<std::string>{"A-FR.DTN", "A-FR.PFL", "A.DTN", "A.PFL", "P1.PFL", "P2.DAT"}));
    EXPECT_EQ(ReadBytes(disks.c / "timbrale" / "P2.DAT"), "p2");
    // The highlighted entry is spoken by its shown name.
    const std::vector<std::string> calls = speech.Calls();
    // The entry is spoken again after the copy, when the grid comes back on its first entry; three
    // Downs then lead through A and B to X.
    const std::vector<std::string> expected = {
        "1A 00 PARTIAL", "00 00 A", "1A 00 Copy is over, Press <Return> ...", "00 00 A", "00 00 A",
        "00 00 B",       "00 00 X"};
    auto at = calls.begin();
    for (const std::string& call : expected) {
        // The search goes on from the call matched last, so calls that are not listed may stand
        // between those that are.
        at = std::find(at, calls.end(), call);
        ASSERT_NE(at, calls.end()) << call;
    }
    // Escape: the sub-menu again, its description on row 25.
    const std::string& lastRow = screens.back().screen[24];
    EXPECT_EQ(lastRow.find("Press <Return> to copy"), std::string::npos);
}

TEST_F(ProfilesProgram, GridMovesInAGridOfTwenty) {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i)
        names.push_back((i < 10 ? "P0" : "P") + std::to_string(i) + ".PFL");
    Profiles(names);
    testsupport::SpeechDriver speech;
    std::string keys = FunctionKey(4) + FunctionKey(1);
    // Eight Downs lead from entry 1 to entry 9. A column has 12 rows, so Right adds 12 to the
    // entry and Left takes 12 away.
    for (int i = 1; i < 9; ++i)
        keys += down;
    keys += right;    // entry 9: no entry 21, a beep
    // K, M and P have the character codes 0x4B, 0x4D and 0x50, the scan codes of Left, Right and
    // Down, and the grid takes them as those arrows.
    keys += "M";      // M is Right: a beep too
    keys += "PPPPPP"; // P is Down: entry 15
    keys += left;     // entry 3
    keys += "K";      // no column before the first: a beep
    keys += "Z";      // no key of the grid: a beep
    keys += escapeKey + FunctionKey(3) + exitMenu;
    const auto run = disks.Install(keys, {}, speech.Env());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    // The length of 9 picks out calls such as "1A 00 P01": six characters of prefix and three of
    // name. It leaves out menu words that also begin with P, such as PARTIAL.
    std::vector<std::string> shown;
    for (const std::string& call : speech.Calls())
        if (call.rfind("1A 00 P", 0) == 0 && call.size() == 9)
            shown.push_back(call.substr(6));
    std::vector<std::string> expected;
    for (int i = 1; i <= 9; ++i)
        expected.push_back("P0" + std::to_string(i));
    // A refused arrow leaves the entry highlighted and spoken again; a key
    // that is no arrow only beeps.
    expected.insert(expected.end(), {"P09", "P09"});
    for (int i = 10; i <= 15; ++i)
        expected.push_back("P" + std::to_string(i));
    // P03 is spoken once for the move from 15 to 3 and once for the refused K. The Z adds no call.
    expected.insert(expected.end(), {"P03", "P03"});
    EXPECT_EQ(shown, expected);
    // One bell each for Right, M, K and Z.
    EXPECT_EQ(run.Bells(), 4);
    // The second column starts at column 11 of the work area.
    const auto& screens = run.steps;
    const auto grid = std::find_if(screens.begin(), screens.end(), [](const install_test::Step& s) {
        return WorkRow(s, 8).rfind("P01       P13", 0) == 0;
    });
    EXPECT_NE(grid, screens.end());
}

TEST_F(ProfilesProgram, EightyFourEntriesAtMost) {
    std::vector<std::string> names;
    // The zero in front of one-digit numbers makes the order by name the same as the order by
    // number, so the entry that is left out is the last, P85.
    for (int i = 1; i <= 85; ++i)
        names.push_back((i < 10 ? "P0" : "P") + std::to_string(i) + ".PFL");
    Profiles(names);
    // COMPLETE, the prompt, RETURN, EXIT.
    const auto run =
        disks.Install(FunctionKey(4) + FunctionKey(2) + returnKey + FunctionKey(3) + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto copied = installtest::FileNames(disks.c / "timbrale");
    // The grid is full at 7 columns of 12 rows, which makes 84; COMPLETE keeps to the same limit.
    EXPECT_EQ(copied.size(), 84u);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), "P85.PFL"), 0);
    // The full grid: its last entry in column 61 of row 12.
    const auto grid =
        disks.Install(FunctionKey(4) + FunctionKey(1) + escapeKey + FunctionKey(3) + exitMenu);
    EXPECT_EQ(grid.result.exitCode, 0) << grid.result.err;
    const auto& screens = grid.steps;
    // Row 12 of the grid is screen row 19. Each column is 10 wide, so the seventh starts at column
    // 61 of the work area.
    const auto full = std::find_if(screens.begin(), screens.end(), [](const install_test::Step& s) {
        return WorkRow(s, 19).find("P84") != std::string::npos;
    });
    ASSERT_NE(full, screens.end());
    EXPECT_EQ(Trimmed(WorkRow(*full, 19)),
              "P12       P24       P36       P48       P60       P72       P84");
    // The name must not appear anywhere in either run, neither in a copying line nor in the grid.
    EXPECT_EQ(run.log.find("P85"), std::string::npos);
    EXPECT_EQ(grid.log.find("P85"), std::string::npos);
}

TEST_F(ProfilesProgram, CompleteCopiesInListOrderAndWaitsOnce) {
    // Made in reverse order, so that the order of the copy can only come from the sorted list.
    // A.DIC goes along with A.PFL, as a file of the same name.
    Profiles({"C.PFL", "B.PFL", "A.PFL", "A.DIC"});
    // One Return is given for three profiles. A prompt after each of them would use up the keys
    // meant for RETURN and EXIT.
    const auto run =
        disks.Install(FunctionKey(4) + FunctionKey(2) + returnKey + FunctionKey(3) + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Copied(run), (std::vector<std::string>{"A.DIC", "A.PFL", "B.PFL", "C.PFL"}));
    const std::string log = run.log;
    EXPECT_NE(log.find("Copy is over, Press <Return> ..."), std::string::npos);
}

TEST_F(ProfilesProgram, NoProfileAndNoMainProgram) {
    // A dictionary file alone makes no entry in the list, so the installer reports that there is
    // nothing to copy.
    install_test::MakeFile(disks.disk1 / "annexe/A.DIC", "x");
    auto run = disks.Install(FunctionKey(4) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NE(run.log.find(side + "  No profile or dictionary file available, press <Return> ..."),
              std::string::npos);
    // remove throws on a directory that is not empty, so this step also shows that the first run
    // copied nothing into it.
    std::filesystem::remove(disks.c / "timbrale");
    // With a profile now on the diskette, the missing main directory is the only reason left to
    // refuse.
    install_test::MakeFile(disks.disk1 / "annexe/A.PFL", "x");
    run = disks.Install(FunctionKey(4) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NE(run.log.find(side + "  Warning!!! install the main program first."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(disks.c / "timbrale"));
}

TEST(UtilitiesProgram, CopiedIntoTheirDirectory) {
    install_test::Machine disks;
    install_test::MakeFile(disks.disk1 / "util/CLOCK.COM", "clock");
    install_test::MakeFile(disks.disk1 / "util/CALC.COM", "calc");
    // The hard disk is empty at this point: the utilities need no main program, and the installer
    // makes their directory itself.
    const auto run = disks.Install(FunctionKey(5) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(installtest::FileNames(disks.c / "tmbutil"),
              (std::vector<std::string>{"CALC.COM", "CLOCK.COM"}));
    EXPECT_NE(run.log.find(side + "  Copy is over! Press <Return> ..."), std::string::npos);
}

TEST(UtilitiesProgram, MissingOnTheDiskette) {
    install_test::Machine disks;
    const auto run = disks.Install(FunctionKey(5) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<std::string> tones;
    // Notes of other kinds are left out, so that only the sequence of the sound calls is compared.
    for (const install_test::Step& step : run.steps)
        for (const std::string& note : step.notes)
            if (note.rfind("sound", 0) == 0 || note == "nosound" || note.rfind("delay", 0) == 0)
                tones.push_back(note);
    std::vector<std::string> expected;
    // Five tones of 440 Hz, each 100 ms on and 50 ms off. The pause follows the last tone too,
    // which makes 20 notes in all.
    for (int i = 0; i < 5; ++i)
        expected.insert(expected.end(), {"sound 440", "delay 100", "nosound", "delay 50"});
    EXPECT_EQ(tones, expected);
    EXPECT_NE(run.log.find(side + "  The utilities cannot be found! Press <Return> ..."),
              std::string::npos);
    // The directory must not be left behind empty when there is nothing to put in it.
    EXPECT_FALSE(std::filesystem::exists(disks.c / "tmbutil"));
}

TEST(UtilitiesProgram, DirectoryThatCannotBeMade) {
    install_test::Machine disks;
    // A utility has to be on the diskette, or the run would end with the message that they cannot
    // be found and never try the directory.
    install_test::MakeFile(disks.disk1 / "util/CLOCK.COM", "clock");
    // CUSTOMISE: the utilities below a directory that does not exist.
    const std::string customise =
        FunctionKey(1) + returnKey + returnKey + "\x19" + "c:\\none\\util" + returnKey + returnKey;
    // In the keys above, two Returns pass the first two fields and Ctrl+Y empties the third.
    // Ctrl+Y is a literal of its own because the c of the path is a hexadecimal digit and would be
    // read as part of the escape.
    const auto run = disks.Install(customise + FunctionKey(5) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NE(
        run.log.find(side + "  Problem with the creation of c:\\none\\util Press <Return> ..."),
        std::string::npos);
}

// A child program of the test: a shell script that keeps its arguments and
// ends with the code given.
void PutChild(install_test::Machine& disks, const std::string& path, int code,
              const std::filesystem::path& argsFile) {
    // The path is taken from the root of the first diskette and may lead out of it, as
    // "../disk2/INSTALL.EXE" does. echo joins the arguments with single blanks and ends them with
    // a line feed.
    install_test::MakeFile(disks.disk1 / path, "#!/bin/sh\necho \"$@\" > '" + argsFile.string() +
                                                   "'\nexit " + std::to_string(code) + "\n");
    // A file written by MakeFile is not made executable; without this the script could not be
    // started.
    std::filesystem::permissions(disks.disk1 / path, std::filesystem::perms::owner_all);
}

TEST(ManualProgram, ReaderStartedOnTheDisketteManual) {
    install_test::Machine disks;
    testsupport::TempDir out;
    PutChild(disks, "program/TMBDOC.EXE", 0, out / "args");
    // No Return is given between the two keys: a reader that ends with code 0 leads straight back
    // to the menu, without a prompt.
    const auto run = disks.Install(FunctionKey(6) + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    // The reader gets the DOS path of the manual as its one argument, not the host directory.
    EXPECT_EQ(ReadBytes(out / "args"), "A:\\document\n");
    const auto& screens = run.steps;
    ASSERT_GE(screens.size(), 2u);
    // Back in the menu: the title drawn again, MANUAL's successor highlighted.
    EXPECT_EQ(screens[1].screen[1], "         Installation of TIMBRALE version 2.10");
    EXPECT_NE(screens[1].screen[18].find("WINDOWS 3.1"), std::string::npos);
    EXPECT_EQ(run.log.find("Process error"), std::string::npos);
}

TEST(ManualProgram, ProcessErrors) {
    struct Case {
        bool present;
        int code;
        std::string line;
    };
    // The first number tells whether the program could be started, the second is the code it ended
    // with. A script ending with 3 gives 0,3; a missing file gives 2,0, where 2 is DOS's "file not
    // found".
    const Case cases[] = {{true, 3, "Process error: 0,3"}, {false, 0, "Process error: 2,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        install_test::Machine disks;
        testsupport::TempDir out;
        // Made in both cases, so that only the file is missing in the second one and not the
        // directory on its path.
        std::filesystem::create_directories(disks.disk1 / "program");
        if (c.present)
            PutChild(disks, "program/TMBDOC.EXE", c.code, out / "args");
        testsupport::SpeechDriver speech;
        const auto run = disks.Install(FunctionKey(6) + returnKey + exitMenu, {}, speech.Env());
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        const auto& screens = run.steps;
        ASSERT_GE(screens.size(), 2u);
        EXPECT_EQ(screens[1].screen[9], "         " + c.line);
        EXPECT_EQ(screens[1].screen[10], "         Press <Return> to continue");
        const std::vector<std::string> calls = speech.Calls();
        // The error line is spoken as well as shown, with the same words.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "1A 00 " + c.line), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "1A 00 Loading manual ... please wait"),
                  calls.end());
    }
}

TEST(ManualProgram, SpeechGoesOnInTheChild) {
    // A program of the suite in the manual reader's place: it finds the same
    // speech driver as the installer and speaks through it.
    install_test::Machine disks;
    const std::filesystem::path child = disks.disk1 / "program" / "TMBDOC.EXE";
    std::filesystem::create_directories(child.parent_path());
    // The copy keeps the permissions of the built program, so it can be started without setting
    // them.
    std::filesystem::copy_file(testsupport::Program("tmbdicnv"), child);
    testsupport::SpeechDriver speech;
    const auto run = disks.Install(FunctionKey(6) + exitMenu, {}, speech.Env());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::vector<std::string> transcript = speech.Transcript();
    // One presence call comes from the installer and one from the child.
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "16 17"), 2);
    const auto loading =
        std::find(transcript.begin(), transcript.end(), "1A 00 Loading manual ... please wait");
    ASSERT_NE(loading, transcript.end());
    // The child's own presence call and words come after the installer's
    // notice, before the installer speaks its menu again.
    const auto childStart = std::find(loading, transcript.end(), "16 17");
    ASSERT_NE(childStart, transcript.end());
    EXPECT_NE(
        std::find(childStart, transcript.end(), "1A 00 Conversion of dictionary file for Timbrale"),
        transcript.end());
}

TEST(WindowsProgram, NotAvailableWithoutTheBridge) {
    install_test::Machine disks;
    // The diskette has no ostmbdrv directory here, which is what makes the installer refuse.
    const auto run = disks.Install(FunctionKey(7) + returnKey + exitMenu);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& screens = run.steps;
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(Trimmed(WorkRow(screens[1], 8)), "Not available with this version of Timbrale!!!");
    EXPECT_EQ(Trimmed(WorkRow(screens[1], 9)), "Press <Return>...");
    // Keys are logged as hexadecimal bytes: F7 is a zero followed by the scan code 0x3A + 7 =
    // 0x41.
    EXPECT_EQ(screens[0].key, "00 41");
    EXPECT_EQ(screens[0].bells, 1);
}

TEST(WindowsProgram, OutspokenInstalledThenTheBridge) {
    struct Case {
        int code;
        bool copied;
    };
    // The same keys serve both cases, since a failing OUTSPOKEN installer also waits for one
    // Return, at its error message.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.code);
        install_test::Machine disks;
        testsupport::TempDir out;
        install_test::MakeFile(disks.disk1 / "ostmbdrv/OSTMB.DRV", "bridge");
        install_test::MakeFile(disks.disk1 / "ostmbdrv/OSTMB.INI", "settings");
        // OUTSPOKEN's diskette: the mark in its root, its installer.
        install_test::MakeFile(disks.disk2 / "OSTMBDRV.DLL", "mark");
        PutChild(disks, "../disk2/INSTALL.EXE", c.code, out / "args");
        // The test makes this directory itself, because the script only writes down its arguments
        // and installs nothing.
        std::filesystem::create_directories(disks.c / "osw");
        // WINDOWS 3.1; Return with the first diskette still in: asked again;
        // the second diskette and Return; the closing prompt (or the error's);
        // the first diskette asked for: F12 twice and Return; EXIT.
        const auto run =
            disks.Install(FunctionKey(7) + returnKey + install_test::f12 + returnKey + returnKey +
                          install_test::f12 + install_test::f12 + returnKey + exitMenu);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // The script is given the OUTSPOKEN directory, the Windows directory and one fixed word,
        // in that order.
        EXPECT_EQ(ReadBytes(out / "args"), "c:\\osw c:\\windows sanspilote\n");
        const std::string& log = run.log;
        const auto& screens = run.steps;
        ASSERT_GE(screens.size(), 4u);
        // The request, at the same place after each Return.
        EXPECT_EQ(screens[1].screen[9],
                  "         Insert the diskett of OUTSPOKEN then press <RETURN> ...");
        // F12 adds no step, so step 1 is the Return with the first diskette still in and step 2
        // the Return with the second.
        EXPECT_EQ(screens[2].screen[9], screens[1].screen[9]);
        EXPECT_NE(log.find("Insert the diskette <TIMBRALE #1> in drive"), std::string::npos);
        // The bridge is copied only after OUTSPOKEN's installer has ended with code 0; with code 1
        // the directory stays empty.
        const std::vector<std::string> bridge =
            c.copied ? std::vector<std::string>{"OSTMB.DRV", "OSTMB.INI"}
                     : std::vector<std::string>{};
        EXPECT_EQ(installtest::FileNames(disks.c / "osw"), bridge);
        EXPECT_EQ(log.find("Process error: 0,1") != std::string::npos, !c.copied);
        // Back in the menu with the title.
        EXPECT_EQ(screens[screens.size() - 2].screen[1],
                  "         Installation of TIMBRALE version 2.10");
    }
}

} // namespace
