// DRIVERS through the real installer: the driver windows, the option window
// of a driver and the character it gives, the batch files, the closing
// prompts and the run instructions.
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

// An extended key is a zero followed by its scan code; 4Fh is End, which goes to the last item of
// the window, here the way back.
const std::string endKey = Extended(0x4F);
// From the first driver window back to the main menu, then EXIT.
const std::string leave = endKey + returnKey + FunctionKey(8);

// Gives the element at index 2, the third line, where a driver's batch file has its command. A
// shorter file gives an empty string, so the comparison fails without reading past the end.
std::string Line4(const std::filesystem::path& batch) {
    const std::vector<std::string> lines = testsupport::SplitCrLfLines(ReadBytes(batch));
    return lines.size() > 2 ? lines[2] : std::string();
}

TEST(DriversProgram, FillerBeepsAndStaysInItsWindow) {
    install_test::Machine disks;
    std::filesystem::create_directories(disks.c / "timbrale");
    // DRIVERS, OTHER DRIVERS (Ctrl+F1: item 11), a filler (F1), then back
    // twice and EXIT.
    const auto run = disks.Install(FunctionKey(3) + Extended(0x5E) + FunctionKey(1) + endKey +
                                   returnKey + leave);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& screens = run.steps;
    // F1 has scan code 3Bh and is pressed once in this run, so the first match is the filler's
    // step; F3 and Ctrl+F1 have other codes.
    const auto f1 =
        std::find_if(screens.begin(), screens.end(),
                     [](const install_test::Step& step) { return step.key == "00 3B"; });
    ASSERT_NE(f1, screens.end());
    EXPECT_EQ(f1->bells, 1);
    // The next key is read in the second window, nothing installed.
    ASSERT_NE(f1 + 1, screens.end());
    // A step's screen is the one its key was read on, so the step after F1 shows what F1 left.
    // Index 7 is screen row 8, and the framed dashes show the second window still open.
    EXPECT_EQ((f1 + 1)->screen[7],
              "                             \xE2\x94\x82      --------      \xE2\x94\x82");
    EXPECT_FALSE(std::filesystem::exists(disks.c / "TMBOFF.bat"));
}

TEST(DriversProgram, KeynoteSaOptionWindowAndBatchFiles) {
    install_test::Machine disks;
    std::filesystem::create_directories(disks.c / "timbrale");
    install_test::MakeFile(disks.disk1 / "pilote/KEYNOTSA.COM", "driver");
    install_test::MakeFile(disks.disk1 / "annexe/KEYNOTSA.INI", "settings");
    install_test::MakeFile(disks.disk1 / "document/KEYNOTSA.TXT", "notes");
    testsupport::SpeechDriver speech;
    // DRIVERS, KEYNOTSA (F4), Down twice to com3 and Return; the two prompts.
    const std::string down = Extended(0x50);
    // Once the option is chosen, two Returns answer the closing prompts; leave then starts from
    // the driver window.
    const auto run = disks.Install(FunctionKey(3) + FunctionKey(4) + down + down + returnKey +
                                       returnKey + returnKey + leave,
                                   {}, speech.Env());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& screens = run.steps;
    // The screen at the first key of the option window.
    const auto window =
        std::find_if(screens.begin(), screens.end(), [](const install_test::Step& s) {
            return install_test::Row(s, 17).find("com1") != std::string::npos;
        });
    ASSERT_NE(window, screens.end());
    const std::string bar = "\xE2\x94\x80", side = "\xE2\x94\x82";
    std::string top = "\xE2\x94\x8C", bottom = "\xE2\x94\x94";
    // Eighteen bars match the inside of the option rows: seven blanks, the four characters of com1
    // and seven blanks.
    for (int i = 0; i < 18; ++i) {
        top += bar;
        bottom += bar;
    }
    top += "\xE2\x94\x90";
    bottom += "\xE2\x94\x98";
    // com1 highlighted, in columns 39 to 42; com2 not.
    EXPECT_EQ(install_test::AttributeAt(*window, 39, 17), 0x70);
    EXPECT_EQ(install_test::AttributeAt(*window, 42, 17), 0x70);
    EXPECT_EQ(install_test::AttributeAt(*window, 39, 18), 0x07);
    // Row 15, cut from the first corner on; with no corner, find gives npos and substr throws,
    // which fails the test. As com1 starts in column 39, the window's edges are in columns 31 and
    // 50; the 28 blanks then reach column 78 and the outer frame stands in 79.
    const std::string& frameRow = window->screen[14];
    EXPECT_EQ(frameRow.substr(frameRow.find("\xE2\x94\x8C" + bar)),
              top + "                            " + side);
    // Rows count from 1 and the vector from 0: row 17 is screen[16] and holds com1, row 20 is
    // screen[19] and holds com4.
    for (int row = 17; row <= 20; ++row) {
        const std::string name = "com" + std::to_string(row - 16);
        EXPECT_NE(window->screen[row - 1].find(side + "       " + name + "       " + side),
                  std::string::npos)
            << window->screen[row - 1];
    }
    EXPECT_NE(window->screen[21].find(bottom), std::string::npos);
    EXPECT_EQ(window->screen[24],
              "          Communication with the synthesizer via the serial port COM1");
    // The batch files, byte for byte.
    EXPECT_EQ(ReadBytes(disks.c / "KEYNOTSA.bat"), installtest::DriverBatch("KEYNOTSA", '3'));
    EXPECT_EQ(ReadBytes(disks.c / "TMBOFF.bat"), installtest::offBatch);
    EXPECT_EQ(ReadBytes(disks.c / "TMBDOC.bat"), installtest::manualBatch);
    for (const char* file : {"KEYNOTSA.COM", "KEYNOTSA.INI", "KEYNOTSA.TXT"})
        EXPECT_TRUE(std::filesystem::exists(disks.c / "timbrale" / file)) << file;
    // Spoken, in order: the question, the options, the files, the prompts.
    const std::vector<std::string> calls = speech.Calls();
    // The way from com1 to com3 passes com2, which is not listed: the search below lets other
    // calls come between these. The driver's record writes a backslash as \x5C.
    const std::vector<std::string> expected = {
        "1A 00 Choose the option for running ?",
        "1A 00 com1",
        "1A 00 Communication with the synthesizer via the serial port COM1",
        "1A 00 com3",
        "1A 00 file KEYNOTSA.bat created...",
        "1A 00 file TMBOFF.bat created...",
        "1A 00 file TMBDOC.bat created...",
        "1A 00 The drive has been installed!!! Press <Return>: ",
        "1A 00 To run the synthesizer, go onto the target disk",
        "1A 00      in the batch files directory:",
        "1A 00 c:\\x5C",
        "1A 00      and type: KEYNOTSA and <Return>",
        "1A 00 Press <Return>",
    };
    auto at = calls.begin();
    for (const std::string& call : expected) {
        // Each search resumes at the last match, which is what checks the order. It need not step
        // past that match because no two neighbouring texts are equal; two equal ones would be met
        // by a single call.
        at = std::find(at, calls.end(), call);
        ASSERT_NE(at, calls.end()) << call;
    }
}

TEST(DriversProgram, OptionCharacters) {
    // The item is sent as a function key, so 4 is F4. Empty keys stand for a driver that opens no
    // option window, and the next Return then answers the first closing prompt.
    struct Case {
        int item; // in the first driver window
        std::string driver, keys;
        char option;
    };
    const std::string down = Extended(0x50), up = Extended(0x48);
    // The character belongs to the driver's own option and does not follow from the position
    // alone: F6 is lpt2 for both APOLLO drivers, yet it gives b for APOLLO2 and 6 for APOLLO1.
    const Case cases[] = {
        {4, "KEYNOTSA", FunctionKey(3), '3'},
        {4, "KEYNOTSA", returnKey, '1'},
        {3, "INFOVOXC", returnKey, 'a'},        // xxxH highlighted first
        {3, "INFOVOXC", up + returnKey, '9'},   // 360H
        {3, "INFOVOXC", FunctionKey(1), '1'},   // 100H
        {8, "APOLLO2", FunctionKey(6), 'b'},    // lpt2
        {8, "APOLLO2", FunctionKey(4), '4'},    // com4
        {7, "APOLLO1", FunctionKey(6), '6'},    // lpt2
        {5, "KEYNOTPC", FunctionKey(3), '3'},   // 3f8h
        {2, "INFOVOXB", down + returnKey, '2'}, // com2
        {10, "EUROVOC", FunctionKey(4), '4'},
        {6, "KEYNOTVC", "", 'l'},
        {1, "MELO_P8M", "", '1'},
        {9, "INFOVOX", "", '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver + " " + c.option);
        install_test::Machine disks;
        // Without this directory the installer stops at its warning, as MainProgramFirst shows.
        std::filesystem::create_directories(disks.c / "timbrale");
        const auto run = disks.Install(FunctionKey(3) + FunctionKey(c.item) + c.keys + returnKey +
                                       returnKey + leave);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(Line4(disks.c / (c.driver + ".bat")),
                  "c:\\timbrale\\" + c.driver + " " + c.option);
        const bool window = !c.keys.empty();
        // Compared with a flag so that the question must appear when the case has keys and must be
        // absent when it has none.
        EXPECT_EQ(run.log.find("Choose the option for running ?") != std::string::npos, window);
    }
}

TEST(DriversProgram, MainProgramFirst) {
    install_test::Machine disks;
    install_test::MakeFile(disks.disk1 / "pilote/KEYNOTSA.COM", "driver");
    const auto run = disks.Install(FunctionKey(3) + FunctionKey(4) + returnKey + leave);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& screens = run.steps;
    ASSERT_GE(screens.size(), 3u);
    // Steps 0 and 1 are F3 and F4, so step 2 is the Return that answers the warning. The text with
    // its two leading blanks takes 44 columns, and 32 more blanks fill the 76 inside the frame.
    EXPECT_EQ(screens[2].screen[7], " \xE2\x94\x82  Warning!!! install the main program first." +
                                        std::string(32, ' ') + "\xE2\x94\x82");
    // The driver file is on the diskette, so an empty disk shows that the check comes before the
    // copying.
    EXPECT_TRUE(std::filesystem::is_empty(disks.c));
}

TEST(DriversProgram, BatchDirectoryThatDoesNotExist) {
    install_test::Machine disks;
    std::filesystem::create_directories(disks.c / "timbrale");
    install_test::MakeFile(disks.disk1 / "pilote" / "MELO_P8M.COM", "driver");
    // CUSTOMISE: a batch directory whose parent is missing (its creation
    // fails, the setting keeps it); then DRIVERS and MELO_P8M.
    const std::string customise =
        FunctionKey(1) + returnKey + "\x19" + "c:\\none\\bat" + returnKey + returnKey + returnKey;
    // The keys do not end with leave, because the run ends by itself with code 3 when the batch
    // file cannot be written.
    const auto run = disks.Install(customise + FunctionKey(3) + FunctionKey(1));
    EXPECT_EQ(run.result.exitCode, 3) << run.result.err;
    EXPECT_NE(run.result.err.find("Runtime error 3"), std::string::npos);
    // The driver copied before stays.
    EXPECT_EQ(ReadBytes(disks.c / "timbrale" / "MELO_P8M.COM"), "driver");
    EXPECT_FALSE(std::filesystem::exists(disks.c / "none"));
}

TEST(DriversProgram, BatchDirectoryShownAsItIs) {
    install_test::Machine disks;
    std::filesystem::create_directories(disks.c / "timbrale");
    // This directory exists beforehand, so the batch file can be written, unlike in the test
    // above.
    std::filesystem::create_directories(disks.c / "bat");
    // CUSTOMISE: the main directory kept; the batch directory c:\ becomes
    // c:\bat (Ctrl+Y empties the field); utilities kept.
    const std::string customise = FunctionKey(1) + returnKey +
                                  "\x19"
                                  "c:\\bat" +
                                  returnKey + returnKey + returnKey;
    // MELO_P8M opens no option window, so the two Returns go straight to the closing prompts.
    const auto run =
        disks.Install(customise + FunctionKey(3) + FunctionKey(1) + returnKey + returnKey + leave);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(std::filesystem::exists(disks.c / "bat" / "MELO_P8M.bat"));
    // The blank after c:\bat matters: a path with a backslash added to it would not match.
    EXPECT_NE(run.log.find("\xE2\x94\x82  c:\\bat "), std::string::npos);
}

} // namespace
