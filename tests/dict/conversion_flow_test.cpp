// The converter's run in this process, with a speech driver standing by:
// every message is spoken before it is written, in the order of the screen.
#include "dict/conversion_flow.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/interrupts.h"
#include "tests/dict/dict_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tmbdicnv;

// Shared by the handler's installation, its removal and the check of state.speech.driverInterrupt.
// The container is written std::vector throughout, so the two names do not clash.
constexpr std::uint8_t vector = 0x6A;

// Plays the speech driver inside the test process: the handler records each text passed to it, and
// a test compares that list with the screen once ConvertDictionary has returned. The same handler
// can spoil the temporary file in the middle of a run.
class ConversionFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the window as large as the screen, cursor positions and screen cells count from the
        // same corner, which the handler's look at the cell under the cursor relies on.
        platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
        platform::InstallTestHandler(vector, 0x6474, [this](platform::Registers& r) {
            // This request is answered and not recorded, so it does not appear in the expected
            // lists of spoken texts.
            if (r.ax == 0x1617) {
                r.ax = 0x16FF;
                return;
            }
            if (platform::HighByte(r.ax) != 0x1A)
                return;
            // The text ends at a zero byte. It is copied here, so the record does not depend on
            // the caller's buffer after the interrupt returns.
            std::string text;
            for (const std::uint8_t* p = r.esbx; *p; ++p)
                text.push_back(static_cast<char>(*p));
            spoken.push_back(text);
            // Only wait messages advance the counter, and it is raised before the comparison: the
            // first wait is 1, so the default spoilAtWait of 0 never matches. The wait message
            // follows a step's announcement and precedes its work, so a value of 2 spoils the file
            // just before it is sorted.
            if (text == "     Please wait!." && ++waits == spoilAtWait)
                SpoilTempFile();
            // Nothing of the text is on the screen yet.
            writtenFirst |= platform::CellChar(platform::WhereX(), platform::WhereY()) != ' ';
        });
    }
    // The handler holds a pointer to this fixture, so it must go before the fixture does.
    void TearDown() override { platform::RemoveTestHandler(vector); }

    // Rows and columns count from 1. On a blank row find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the result is an empty string.
    std::string Row(int row) {
        std::string text;
        for (int c = 1; c <= platform::screenColumns; ++c)
            text.push_back(static_cast<char>(platform::CellChar(c, row)));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // The temporary file becomes a directory of the same name: it can be
    // neither opened nor deleted.
    void SpoilTempFile() {
        const auto temp = dicttest::FindFile(drive.path(), "FR.TPR");
        // The file must exist by now, so a spoil at the first wait, before it is created, would
        // fail here. The assertion leaves this helper alone; the conversion goes on.
        ASSERT_FALSE(temp.empty());
        std::filesystem::remove(temp);
        std::filesystem::create_directory(temp);
    }

    dicttest::MappedDrive drive;
    ConversionState state;
    std::vector<std::string> spoken;
    // Set with |=, so a single early write during the run stays recorded.
    bool writtenFirst = false;
    int waits = 0;
    int spoilAtWait = 0;
};

TEST_F(ConversionFlowTest, EveryMessageIsSpokenThenWritten) {
    testsupport::WriteBytes(drive.path() / "FR.DIC", "b=1\r\na=2\r\n");
    ConvertDictionary(state, 1, "fr");
    EXPECT_EQ(state.speech.driverInterrupt, vector);
    const std::vector<std::string> expected = {
        "Conversion of dictionary file for Timbrale",
        "Processing of the file FR.DIC:",
        "Creation of a temporary file...",
        "     Please wait!.",
        "Sorting of the temporary file...",
        "     Please wait!.",
        "Creation of the dictionary file...",
        "     Please wait!.",
        "Deletion of the temporary file...",
        "     Please wait!.",
        "Conversion of the file FR.DIC over...",
        "Resulting file: FR------.DTN",
    };
    EXPECT_EQ(spoken, expected);
    EXPECT_FALSE(writtenFirst);
    // Sixteen blank columns precede the box, so its left side is at column 17.
    EXPECT_EQ(Row(4).substr(16), "\xBA Conversion of dictionary file for Timbrale \xBA");
    EXPECT_EQ(Row(8), expected[1]);
    // Row 9 is empty, the four steps take rows 10 to 17 and row 18 is empty, which puts the
    // closing messages on rows 19 and 20.
    EXPECT_EQ(Row(19), expected[10]);
    EXPECT_EQ(Row(20), expected[11]);
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"FR------.DTN", "FR.DIC"}));
}

TEST_F(ConversionFlowTest, TheErrorIsSpokenToo) {
    ConvertDictionary(state, 1, "absent");
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Conversion of dictionary file for Timbrale",
                          "Processing of the file ABSENT.DIC:", "Creation of a temporary file...",
                          "     Please wait!.", "Error in this operation..."}));
    EXPECT_EQ(Row(12), "Error in this operation...");
}

// The temporary file spoilt while a step is announced: that step fails, the
// error closes the run, and no later step runs.
TEST_F(ConversionFlowTest, ALaterStepThatCannotReachTheTempFile) {
    struct Case {
        int step;
        std::vector<std::string> files;
    };
    const std::vector<std::string> announcements = {
        "Creation of a temporary file...", "Sorting of the temporary file...",
        "Creation of the dictionary file...", "Deletion of the temporary file..."};
    for (const Case& c : {Case{2, {"FR.DIC", "FR.TPR"}}, Case{3, {"FR.DIC", "FR.TPR"}},
                          Case{4, {"FR------.DTN", "FR.DIC", "FR.TPR"}}}) {
        SCOPED_TRACE(c.step);
        // The cases share one drive, and the previous one leaves FR.TPR as a directory, hence
        // remove_all.
        for (const auto& entry : std::filesystem::directory_iterator(drive.path()))
            std::filesystem::remove_all(entry.path());
        testsupport::WriteBytes(drive.path() / "FR.DIC", "b=1\r\na=2\r\n");
        spoken.clear();
        waits = 0;
        spoilAtWait = c.step;
        state = ConversionState{};
        ConvertDictionary(state, 1, "fr");

        std::vector<std::string> expected = {"Conversion of dictionary file for Timbrale",
                                             "Processing of the file FR.DIC:"};
        // Steps count from 1 and announcements from 0; the failing step is still announced, so
        // step 2 gives two pairs of messages before the error.
        for (int step = 0; step < c.step; ++step) {
            expected.push_back(announcements[static_cast<std::size_t>(step)]);
            expected.push_back("     Please wait!.");
        }
        expected.push_back("Error in this operation...");
        EXPECT_EQ(spoken, expected);
        // Rows 8 and 9: the processing line and an empty row; then two rows a step.
        for (std::size_t k = 2; k < expected.size(); ++k)
            EXPECT_EQ(Row(static_cast<int>(8 + k)), expected[k]) << k;
        EXPECT_EQ(Row(static_cast<int>(8 + expected.size())), "");
        EXPECT_EQ(dicttest::FileNames(drive.path()), c.files);
        if (c.step == 4) {
            // The length is given because the text holds zero bytes. Each entry is key, 0, value,
            // 0xFF, and 0x0D closes the entries of one first letter. The literal is split so that
            // "\0" does not swallow the digit after it as an octal escape.
            EXPECT_EQ(testsupport::ReadBytes(dicttest::FindFile(drive.path(), "FR------.DTN")),
                      std::string("a\0"
                                  "2\xFF\rb\0"
                                  "1\xFF\r",
                                  10));
        }
    }
}

// What is written is what was spoken: a message longer than 255 characters is
// cut to 255 for both.
TEST_F(ConversionFlowTest, AMessageIsCutAt255Characters) {
    // The full message has 23 + 240 + 5 = 268 characters, so the cut drops the last 13. No such
    // file exists, and the run ends with the error of the first step.
    const std::string name(240, 'n');
    ConvertDictionary(state, 1, name);
    ASSERT_EQ(spoken.size(), 5u);
    const std::string processing = "Processing of the file " + std::string(240, 'N') + ".DIC:";
    EXPECT_EQ(spoken[1], processing.substr(0, 255));
    EXPECT_EQ(spoken[4], "Error in this operation...");
    // 255 characters take four rows of 80 from row 8.
    EXPECT_EQ(Row(8) + Row(9) + Row(10) + Row(11), processing.substr(0, 255));
}

TEST_F(ConversionFlowTest, TheUsageIsSpokenToo) {
    ConvertDictionary(state, 0, "");
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Conversion of dictionary file for Timbrale",
                          "Type in a file name without its extension on the command line."}));
    EXPECT_EQ(Row(8), spoken[1]);
}

TEST_F(ConversionFlowTest, TheTitleBoxTakesAttributeSevenAndPutsTheOldOneBack) {
    platform::SetTextAttribute(0x1E);
    ConvertDictionary(state, 0, "");
    EXPECT_EQ(platform::CellAttribute(17, 3), 0x07);
    EXPECT_EQ(platform::CellAttribute(40, 4), 0x07);
    EXPECT_EQ(platform::CellAttribute(62, 5), 0x07);
    EXPECT_EQ(platform::CellChar(17, 3), 0xC9);
    EXPECT_EQ(platform::CellChar(62, 3), 0xBB);
    EXPECT_EQ(platform::CellChar(17, 5), 0xC8);
    EXPECT_EQ(platform::CellChar(62, 5), 0xBC);
    EXPECT_EQ(platform::CellChar(63, 4), ' ');
    // The first cell of the usage text, written after the box, has the caller's attribute again.
    EXPECT_EQ(platform::CellAttribute(1, 8), 0x1E);
}

} // namespace
