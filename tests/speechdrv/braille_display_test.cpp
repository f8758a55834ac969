// tmbspeak --braille with a real BRLTTY and the test as its (virtual)
// display: what the programs say appears on the display, a long text is read
// by panning, line up and line down go through the texts before, and
// braille comes and goes with BRLTTY while speech goes on.
#include "tests/speechdrv/captured_errors.h"
#include "tests/speechdrv/private_brltty.h"
#include "tests/speechdrv/stand_in.h"
#include "tests/support/run_binary.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace speechtest {
namespace {

using namespace std::chrono_literals;

// The first cells of a text, as a display of displayCells shows it.
std::string Cells(const std::string& text) {
    std::string cells = text.substr(0, displayCells);
    while (!cells.empty() && cells.back() == ' ')
        cells.pop_back();
    return cells;
}

class BrailleDisplay : public StandInTest {
  protected:
    void SetUp() override {
        if (RunTmbspeak({"--version"}).out.find("braille: brlapi") == std::string::npos)
            GTEST_SKIP() << "this tmbspeak was built without BrlAPI";
        if (!HaveBrltty())
            GTEST_SKIP() << "brltty is not installed";
        // The stand-in takes the display whichever console is shown.
        ::unsetenv("WINDOWPATH");
        ::unsetenv("XDG_VTNR");
    }
    // BRLTTY with its display connected.
    void StartBrltty(int apiNumber = 0) {
        brltty_ = std::make_unique<PrivateBrltty>(dir_ / "brltty", apiNumber);
        if (!brltty_->Running())
            GTEST_SKIP() << "no BRLTTY can run here: " << brltty_->Why();
        ASSERT_TRUE(brltty_->ConnectDisplay()) << brltty_->Log();
    }
    void StartStandIn(const std::string& host, std::vector<std::string> extra = {}) {
        CapturedErrors captured(errors_);
        extra.insert(extra.begin(), {"--engine", "none", "--braille-host", host});
        standIn_ = std::make_unique<StandIn>(RuntimeDir(), 0x60, dir_.path(), extra);
        ASSERT_TRUE(standIn_->Running());
    }
    // The stand-in's notices about braille.
    std::vector<std::string> BrailleNotices() const {
        std::vector<std::string> notices;
        for (const auto& line : ErrorLines(errors_))
            if (line.rfind("tmbspeak: braille: ", 0) == 0)
                notices.push_back(line.substr(19));
        return notices;
    }
    // Sends the text again and again (BRLTTY is tried again at a new text,
    // at most once a second) until the display shows it.
    bool SendUntilShown(const std::string& text) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (RunClient({text}).exitCode != 0)
                return false;
            if (brltty_->WaitForShown(Cells(text), 500ms))
                return true;
        }
        return false;
    }
    void TearDown() override {
        if (standIn_)
            standIn_->Terminate();
    }

    std::filesystem::path errors_ = dir_ / "errors.txt";
    std::unique_ptr<PrivateBrltty> brltty_;
    std::unique_ptr<StandIn> standIn_;
};

TEST_F(BrailleDisplay, TheConvertersMessagesAppearInOrder) {
    StartBrltty();
    StartStandIn(brltty_->Host());
    auto drive = dir_ / "drive";
    std::filesystem::create_directories(drive);
    testsupport::WriteBytes(drive / "FR.DIC", "Bonjour=bon jour\r\nab=1\r\n");
    testsupport::RunOptions options;
    options.workDir = drive;
    options.env = Env();
    options.env["TIMBRALE_DRIVES"] = "C=" + drive.string();
    auto run = testsupport::RunBinary(testsupport::Program("tmbdicnv"), {"fr"}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string wait = "     Please wait!.";
    const std::vector<std::string> messages = {"Conversion of dictionary file for Timbrale",
                                               "Processing of the file FR.DIC:",
                                               "Creation of a temporary file...",
                                               wait,
                                               "Sorting of the temporary file...",
                                               wait,
                                               "Creation of the dictionary file...",
                                               wait,
                                               "Deletion of the temporary file...",
                                               wait,
                                               "Conversion of the file FR.DIC over...",
                                               "Resulting file: FR------.DTN"};
    ASSERT_TRUE(brltty_->WaitForShown(Cells(messages.back())))
        << testing::PrintToString(brltty_->Shown());
    // What the display showed while they came is in their order (BRLTTY
    // may show only the last of texts that come close together).
    std::vector<std::string> expected;
    for (const auto& message : messages)
        expected.push_back(Cells(message));
    auto next = expected.begin();
    for (const auto& shown : brltty_->Shown()) {
        if (shown == "no screen" || shown.empty())
            continue;
        next = std::find(next, expected.end(), shown);
        ASSERT_NE(next, expected.end())
            << shown << " out of order in " << testing::PrintToString(brltty_->Shown());
    }
    // And line up goes back through every one of them.
    for (auto message = expected.rbegin() + 1; message != expected.rend(); ++message) {
        brltty_->Press("LNUP");
        ASSERT_TRUE(brltty_->WaitForShown(*message)) << *message;
    }
    EXPECT_EQ(BrailleNotices(),
              (std::vector<std::string>{"showing the texts on the display (40 cells)"}));
}

TEST_F(BrailleDisplay, ALongTextIsPannedInWindowsOfTheDisplay) {
    StartBrltty();
    StartStandIn(brltty_->Host());
    const std::vector<std::string> windows = {
        "THE FIRST FORTY CELLS OF A LONG TEXT ...",
        "THE SECOND FORTY CELLS, AFTER A PAN ....",
        "AND THE LAST ONES: \x82t\x82 \x85 la plage ......",
    };
    ASSERT_EQ(RunClient({windows[0] + windows[1] + windows[2]}).exitCode, 0);
    // CP850 reaches the display as its characters.
    const std::vector<std::string> shown = {
        windows[0], windows[1], "AND THE LAST ONES: \u00E9t\u00E9 \u00E0 la plage ......"};
    ASSERT_TRUE(brltty_->WaitForShown(shown[0])) << testing::PrintToString(brltty_->Shown());
    for (const auto& [key, window] :
         std::vector<std::pair<std::string, std::string>>{{"FWINRT", shown[1]},
                                                          {"FWINRT", shown[2]},
                                                          {"FWINLT", shown[1]},
                                                          {"FWINLT", shown[0]}}) {
        brltty_->Press(key);
        ASSERT_TRUE(brltty_->WaitForShown(window))
            << key << ": " << testing::PrintToString(brltty_->Shown());
    }
}

TEST_F(BrailleDisplay, LinesGoThroughTheTextsBeforeAndACutOffKeepsTheDisplay) {
    StartBrltty();
    StartStandIn(brltty_->Host());
    // One-character calls build a text as key echo.
    ASSERT_EQ(RunClient({"EARLIER TEXT", "LATER TEXT", "4", "2", "/cut"}).exitCode, 0);
    ASSERT_TRUE(brltty_->WaitForShown("42")) << testing::PrintToString(brltty_->Shown());
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"LNUP", "LATER TEXT"}, {"LNUP", "EARLIER TEXT"}, {"LNDN", "LATER TEXT"}}) {
        brltty_->Press(key);
        ASSERT_TRUE(brltty_->WaitForShown(text))
            << key << ": " << testing::PrintToString(brltty_->Shown());
    }
    auto shown = brltty_->Shown();
    auto first = std::find(shown.begin(), shown.end(), "EARLIER TEXT");
    EXPECT_EQ(std::count(first, shown.end(), ""), 0) << testing::PrintToString(shown);
}

TEST_F(BrailleDisplay, TheDisplayGoesBackToBrlttyAWhileAfterTheLastTextAndComesAgain) {
    StartBrltty();
    StartStandIn(brltty_->Host(), {"--braille-hold", "1"});
    ASSERT_EQ(RunClient({"READ ME FOR A WHILE"}).exitCode, 0);
    ASSERT_TRUE(brltty_->WaitForShown("READ ME FOR A WHILE"));
    // Once given back, BRLTTY shows what it has of its own (here, without a
    // screen, "no screen") when it next draws: at a key of its own (HOME).
    bool givenBack = false;
    for (int attempt = 0; attempt < 25 && !givenBack; ++attempt) {
        brltty_->Press("HOME");
        givenBack = brltty_->WaitForShown("no screen", 200ms);
    }
    ASSERT_TRUE(givenBack) << testing::PrintToString(brltty_->Shown());
    ASSERT_EQ(RunClient({"AND AGAIN"}).exitCode, 0);
    ASSERT_TRUE(brltty_->WaitForShown("AND AGAIN")) << testing::PrintToString(brltty_->Shown());
    // The keys are the stand-in's again.
    brltty_->Press("LNUP");
    EXPECT_TRUE(brltty_->WaitForShown("READ ME FOR A WHILE"))
        << testing::PrintToString(brltty_->Shown());
}

TEST_F(BrailleDisplay, ABrlttyStartedLaterGetsTheNextText) {
    int number = FreeBrlapiNumber();
    StartStandIn(":" + std::to_string(number));
    ASSERT_EQ(RunClient({"UNSEEN"}).exitCode, 0);
    ASSERT_TRUE(standIn_->WaitForSpoken("spoken UNSEEN"));
    StartBrltty(number);
    ASSERT_TRUE(SendUntilShown("SEEN AT LAST")) << testing::PrintToString(brltty_->Shown());
    auto notices = BrailleNotices();
    ASSERT_EQ(notices.size(), 2u) << testing::PrintToString(notices);
    EXPECT_EQ(notices[0].rfind("cannot reach BRLTTY", 0), 0u) << notices[0];
    EXPECT_NE(notices[0].find("; speech goes on, braille is off until it is back"),
              std::string::npos)
        << notices[0];
    EXPECT_EQ(notices[1], "showing the texts on the display (40 cells)");
}

TEST_F(BrailleDisplay, SpeechGoesOnWhenBrlttyStopsAndBrailleComesBackWithIt) {
    StartBrltty();
    int number = std::stoi(brltty_->Host().substr(1));
    StartStandIn(brltty_->Host());
    ASSERT_EQ(RunClient({"SHOWN"}).exitCode, 0);
    ASSERT_TRUE(brltty_->WaitForShown("SHOWN"));
    brltty_->Stop();
    auto run = RunClient({"SPOKEN WITHOUT BRLTTY"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(standIn_->WaitForSpoken("spoken SPOKEN WITHOUT BRLTTY"));
    brltty_.reset();
    StartBrltty(number);
    ASSERT_TRUE(SendUntilShown("BACK AGAIN")) << testing::PrintToString(brltty_->Shown());
    auto notices = BrailleNotices();
    ASSERT_EQ(notices.size(), 3u) << testing::PrintToString(notices);
    EXPECT_NE(notices[1].find("braille is off until it is back"), std::string::npos) << notices[1];
    EXPECT_EQ(notices[2], "showing the texts on the display (40 cells)");
}

TEST_F(BrailleDisplay, ADisplayThatIsNotThereYetIsTakenWhenItComes) {
    brltty_ = std::make_unique<PrivateBrltty>(dir_ / "brltty");
    if (!brltty_->Running())
        GTEST_SKIP() << "no BRLTTY can run here: " << brltty_->Why();
    StartStandIn(brltty_->Host());
    // Texts come and are spoken while BRLTTY has no display (it may hold
    // the stand-in's connection until one comes): braille is said to be off.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (BrailleNotices().empty() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(RunClient({"NO DISPLAY YET"}).exitCode, 0);
        ASSERT_TRUE(standIn_->WaitForSpoken("spoken NO DISPLAY YET"));
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(brltty_->ConnectDisplay());
    ASSERT_TRUE(SendUntilShown("THE DISPLAY IS HERE")) << testing::PrintToString(brltty_->Shown());
    auto notices = BrailleNotices();
    ASSERT_EQ(notices.size(), 2u) << testing::PrintToString(ErrorLines(errors_));
    EXPECT_NE(notices[0].find("; speech goes on, braille is off until it is back"),
              std::string::npos)
        << notices[0];
    EXPECT_EQ(notices[1], "showing the texts on the display (40 cells)");
}

} // namespace
} // namespace speechtest
