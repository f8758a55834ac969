// The speech cards' installations, called by name as the driver windows
// would: the card question, the files of the second and third diskettes,
// the CONFIG.SYS line and the batch file that loads the card program.
#include "install/actions.h"
#include "install/card_rules.h"
#include "install/drivers.h"
#include "install/installer_state.h"

#include "tests/install/install_fixture.h"
#include "tests/install/install_run.h"
#include "tests/install/installed_files.h"

#include "platform/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using installtest::FindFile;
using testsupport::ReadBytes;

// The capital O and the small n are deliberate: the question itself names <O> and <N>, so the
// small letter shows that N is taken in either case.
const std::string yes = "O", no = "n";
const std::string enter = "\r";

// Each test queues all its keys first, then calls the installer in this same process, and judges
// it by the spoken texts, the files on the fixture's disk and the state left behind. A test must
// therefore queue one key for every prompt it expects to meet.
class CardInstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(fixture.disk() / "timbrale");
        // Each program's content is its own path on the diskette, so a copied file tells which
        // source it came from.
        for (const char* program : {"pilote/MELO_AR.COM", "pilote/TMBAR.EXE", "pilote/MELO_PSO.COM",
                                    "pilote/TMBPSOLA.COM"})
            fixture.Put(1, program, program);
        // A request for a diskette is answered by putting it in the drive.
        fixture.onSpoken = [this](const std::string& text) {
            // The hook compares the whole sentence, so a change of wording in the request would
            // leave the drive unchanged and the counts at zero. The diskette goes in while the
            // request is being spoken, before the queued Return answers it.
            for (int n = 1; n <= 3; ++n)
                if (text == "Insert the diskette <TIMBRALE #" + std::to_string(n) + "> in drive") {
                    fixture.Insert(n);
                    ++requests[n];
                }
        };
    }

    bool Asked() const {
        return std::find(fixture.spoken.begin(), fixture.spoken.end(), tmbinstall::cardQuestion) !=
               fixture.spoken.end();
    }
    // A file that is not found reads as an empty string, so the comparison in the test fails with
    // a clear difference.
    std::string BatchFile(const std::string& name) const {
        const auto file = FindFile(fixture.disk(), name);
        return file.empty() ? "" : ReadBytes(file);
    }

    installtest::InstallFixture fixture;
    // Indexed by diskette number, 1 to 3; element 0 stays unused.
    int requests[4] = {};
};

TEST_F(CardInstallTest, CardAlreadySetUpAsksNothing) {
    // This is the directory that MELO_AR's rule names as its skip directory, c:\tesk; its presence
    // alone suppresses the question.
    std::filesystem::create_directories(fixture.disk() / "TESK");
    // Only the two closing prompts need a key here, since neither the card question nor the option
    // window appears.
    installtest::InstallFixture::PushKeys(enter + enter);
    tmbinstall::InstallDriver(fixture.state, "MELO_AR");
    EXPECT_FALSE(Asked());
    EXPECT_EQ(fixture.state.extraProgram, "");
    EXPECT_FALSE(std::filesystem::exists(fixture.disk() / "timbrale" / "tesk_ar"));
    EXPECT_TRUE(FindFile(fixture.disk() / "timbrale", "TMBAR.EXE").empty());
    // No card program: no memory reserved, and no window opened for it.
    EXPECT_EQ(BatchFile("MELO_AR.bat"), "@echo off\r\nset timbrale=c:\\timbrale\r\n"
                                        "c:\\timbrale\\MELO_AR 6\r\nc:\\timbrale\\timbrale\r\n"
                                        "set timbrale=\r\n");
    EXPECT_EQ(
        std::count(fixture.spoken.begin(), fixture.spoken.end(), "Choose the option for running ?"),
        0);
}

TEST_F(CardInstallTest, AnsweredNoInstallsNoCard) {
    // The bell count runs on across tests, so only the difference from this starting value means
    // anything.
    const int bells = installtest::Bells();
    // A function key and a letter that is no answer beep; N is taken.
    installtest::InstallFixture::PushKeys(install_test::FunctionKey(1) + "x" + no + enter + enter);
    // A value from an earlier driver must not survive the answer N, or this driver's batch file
    // would load a card program that was not installed.
    fixture.state.extraProgram = "left over";
    tmbinstall::InstallDriver(fixture.state, "MELO_AR");
    EXPECT_TRUE(Asked());
    EXPECT_EQ(installtest::Bells() - bells, 2);
    EXPECT_EQ(fixture.state.extraProgram, "");
    EXPECT_NE(BatchFile("MELO_AR.bat").find("c:\\timbrale\\MELO_AR 6\r\n"), std::string::npos);
    EXPECT_EQ(requests[2], 0);
}

TEST_F(CardInstallTest, QuestionIsWrittenFromTheNextLine) {
    installtest::InstallFixture::PushKeys(no + enter + enter);
    int questionRow = 0;
    // This replaces the hook of SetUp, so no diskette is put in. That is enough here because the
    // answer is N. The cursor row is taken at the moment the question is spoken.
    fixture.onSpoken = [&](const std::string& text) {
        if (text == tmbinstall::cardQuestion)
            questionRow = platform::WhereY();
    };
    // Called directly, without InstallDriver around it, so that only the question's own output is
    // on the screen.
    tmbinstall::InstallCardFiles(fixture.state, "MELO_AR");
    ASSERT_GT(questionRow, 0);
    // The work area's window starts at column 5 of row 8.
    EXPECT_EQ(installtest::InstallFixture::ScreenRowBytes(questionRow + 1).substr(0, 14),
              "   Vous devez ");
}

TEST_F(CardInstallTest, CardFilesAndConfigLine) {
    // The card's files exist only on diskette 2, while TMBAR.EXE is on diskette 1, which is why
    // the installer must ask for one and then go back to the other.
    fixture.Put(2, "tesk_ar/SYNTHE.SYS", "sys");
    fixture.Put(2, "tesk_ar/CARTE.DAT", "dat");
    testsupport::WriteBytes(fixture.disk() / "CONFIG.SYS", "FILES=20\r\n");
    // O; Return at the second diskette's request and at the first's; Return
    // in the option window of MELO_AR; the two closing prompts.
    installtest::InstallFixture::PushKeys(yes + enter + enter + enter + enter + enter);
    tmbinstall::InstallDriver(fixture.state, "MELO_AR");
    // The name has no extension, as the batch file writes it: this value becomes the line
    // c:\timbrale\tmbar ahead of the driver's own line.
    EXPECT_EQ(fixture.state.extraProgram, "tmbar");
    EXPECT_EQ(requests[2], 1);
    EXPECT_EQ(requests[1], 1);
    const auto card = fixture.disk() / "timbrale" / "tesk_ar";
    EXPECT_EQ(ReadBytes(FindFile(card, "SYNTHE.SYS")), "sys");
    EXPECT_EQ(ReadBytes(FindFile(card, "CARTE.DAT")), "dat");
    EXPECT_EQ(ReadBytes(FindFile(fixture.disk() / "timbrale", "TMBAR.EXE")), "pilote/TMBAR.EXE");
    // The old content stays in front and the device line is added with its own line end;
    // CONFIG.SVG holds the file as it was before.
    EXPECT_EQ(ReadBytes(fixture.disk() / "CONFIG.SYS"),
              "FILES=20\r\nDevice = c:\\timbrale\\tesk_ar\\synthe.sys\r\n");
    EXPECT_EQ(ReadBytes(FindFile(fixture.disk(), "CONFIG.SVG")), "FILES=20\r\n");
    // The window opens with its second item, D000, highlighted: option 2.
    EXPECT_EQ(BatchFile("MELO_AR.bat"), "@echo off\r\nset timbrale=c:\\timbrale\r\n"
                                        "c:\\timbrale\\tmbar\r\n"
                                        "c:\\timbrale\\MELO_AR 2\r\nc:\\timbrale\\timbrale\r\n"
                                        "set timbrale=\r\n");
    EXPECT_NE(std::find(fixture.spoken.begin(), fixture.spoken.end(), "D000"),
              fixture.spoken.end());
}

// The dictionary comes in four pieces spread over diskettes 2 and 3, which must be joined in order
// under the name of the first. The short contents make a wrong order or a lost piece visible in
// the joined text.
TEST_F(CardInstallTest, PsolaDictionaryFromFourPieces) {
    fixture.Put(2, "tesk_pso/PSOLA.EXE", "exe");
    fixture.Put(2, "tesk_pso/DICMFR10.COD", "cod");
    fixture.Put(2, "tesk_pso/DICMFR10.DPH", "one-");
    fixture.Put(2, "tesk_pso/DICMFR10.002", "two-");
    fixture.Put(3, "tesk_pso/DICMFR10.003", "three-");
    fixture.Put(3, "tesk_pso/DICMFR10.004", "four");
    // Even with its directory on the first diskette, the second is asked for.
    fixture.Put(1, "tesk_pso/DICMFR10.DPH", "wrong");
    // O, then a Return for each request, diskettes 2, 3 and 1, then the two closing prompts.
    installtest::InstallFixture::PushKeys(yes + enter + enter + enter + enter + enter);
    tmbinstall::InstallDriver(fixture.state, "MELO_PSO");
    EXPECT_EQ(fixture.state.extraProgram, "tmbpsola");
    EXPECT_EQ(requests[2], 1);
    EXPECT_EQ(requests[3], 1);
    EXPECT_EQ(requests[1], 1);
    const auto card = fixture.disk() / "timbrale" / "tesk_pso";
    // A start of "wrong" would mean that the first piece was taken from diskette 1.
    EXPECT_EQ(ReadBytes(FindFile(card, "DICMFR10.DPH")), "one-two-three-four");
    EXPECT_EQ(ReadBytes(FindFile(card, "PSOLA.EXE")), "exe");
    EXPECT_EQ(ReadBytes(FindFile(card, "DICMFR10.COD")), "cod");
    // The later pieces are appended straight to the first one and never stay on the disk as files
    // of their own.
    EXPECT_TRUE(FindFile(card, "DICMFR10.002").empty());
    // No device line for this card; the program is loaded by the batch file.
    EXPECT_FALSE(std::filesystem::exists(fixture.disk() / "CONFIG.SVG"));
    EXPECT_EQ(BatchFile("MELO_PSO.bat"), "@echo off\r\nset timbrale=c:\\timbrale\r\n"
                                         "c:\\timbrale\\tmbpsola\r\n"
                                         "c:\\timbrale\\MELO_PSO 1\r\nc:\\timbrale\\timbrale\r\n"
                                         "set timbrale=\r\n");
}

TEST_F(CardInstallTest, PsolaDictionaryOfTheProductDiskettes) {
    // The diskettes are looked for beside the directory of the built programs. Only the third
    // one's directory is tested, as a sign that the set has been made.
    const auto built = std::filesystem::path(TIMBRALE_BIN_DIR).parent_path() / "diskettes";
    if (!std::filesystem::exists(built / "disk3" / "TESK_PSO"))
        GTEST_SKIP() << "the product diskettes are not built";
    // Without a recursive option, copy takes the files directly inside the directory and no deeper
    // ones.
    for (int n : {2, 3})
        std::filesystem::copy(built / ("disk" + std::to_string(n)) / "TESK_PSO",
                              fixture.Diskette(n) / "TESK_PSO");
    installtest::InstallFixture::PushKeys(yes + enter + enter + enter + enter + enter);
    tmbinstall::InstallDriver(fixture.state, "MELO_PSO");
    // The expected file is joined here from the same pieces in number order, so the test holds
    // whatever their sizes and contents are.
    std::string whole;
    for (const char* piece : {"disk2/TESK_PSO/DICMFR10.DPH", "disk2/TESK_PSO/DICMFR10.002",
                              "disk3/TESK_PSO/DICMFR10.003", "disk3/TESK_PSO/DICMFR10.004"})
        whole += ReadBytes(built / piece);
    EXPECT_EQ(ReadBytes(FindFile(fixture.disk() / "timbrale" / "tesk_pso", "DICMFR10.DPH")), whole);
}

TEST_F(CardInstallTest, UnattendedModeNeverAsks) {
    fixture.state.installMode = tmbinstall::unattendedMode;
    // As after an answer of N, a name left from before must be cleared, although this time no
    // question is asked.
    fixture.state.extraProgram = "tmbar";
    // With no question, request or option window, the two closing prompts are all that is left to
    // answer.
    installtest::InstallFixture::PushKeys(enter + enter);
    tmbinstall::InstallDriver(fixture.state, "MELO_AR");
    EXPECT_FALSE(Asked());
    EXPECT_EQ(fixture.state.extraProgram, "");
    EXPECT_NE(BatchFile("MELO_AR.bat").find("MELO_AR 6"), std::string::npos);
}

} // namespace
