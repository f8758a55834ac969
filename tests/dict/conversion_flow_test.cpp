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

constexpr std::uint8_t vector = 0x6A;

class ConversionFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
        platform::InstallTestHandler(vector, 0x6474, [this](platform::Registers& r) {
            if (r.ax == 0x1617) {
                r.ax = 0x16FF;
                return;
            }
            if (platform::HighByte(r.ax) != 0x1A)
                return;
            std::string text;
            for (const std::uint8_t* p = r.esbx; *p; ++p)
                text.push_back(static_cast<char>(*p));
            spoken.push_back(text);
            // Nothing of the text is on the screen yet.
            writtenFirst |= platform::CellChar(platform::WhereX(), platform::WhereY()) != ' ';
        });
    }
    void TearDown() override {
        platform::RemoveTestHandler(vector);
        speechOn = false;
        driverInterrupt = 0;
    }

    std::string Row(int row) {
        std::string text;
        for (int c = 1; c <= platform::screenColumns; ++c)
            text.push_back(static_cast<char>(platform::CellChar(c, row)));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    dicttest::MappedDrive drive;
    std::vector<std::string> spoken;
    bool writtenFirst = false;
};

TEST_F(ConversionFlowTest, EveryMessageIsSpokenThenWritten) {
    testsupport::WriteBytes(drive.path() / "FR.DIC", "b=1\r\na=2\r\n");
    ConvertDictionary(1, "fr");
    EXPECT_EQ(driverInterrupt, vector);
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
    EXPECT_EQ(Row(4).substr(16), "\xBA Conversion of dictionary file for Timbrale \xBA");
    EXPECT_EQ(Row(8), expected[1]);
    EXPECT_EQ(Row(19), expected[10]);
    EXPECT_EQ(Row(20), expected[11]);
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"FR------.DTN", "FR.DIC"}));
}

TEST_F(ConversionFlowTest, TheErrorIsSpokenToo) {
    ConvertDictionary(1, "absent");
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Conversion of dictionary file for Timbrale",
                          "Processing of the file ABSENT.DIC:", "Creation of a temporary file...",
                          "     Please wait!.", "Error in this operation..."}));
    EXPECT_EQ(Row(12), "Error in this operation...");
}

TEST_F(ConversionFlowTest, TheUsageIsSpokenToo) {
    ConvertDictionary(0, "");
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Conversion of dictionary file for Timbrale",
                          "Type in a file name without its extension on the command line."}));
    EXPECT_EQ(Row(8), spoken[1]);
}

TEST_F(ConversionFlowTest, TheTitleBoxTakesAttributeSevenAndPutsTheOldOneBack) {
    platform::SetTextAttribute(0x1E);
    ConvertDictionary(0, "");
    EXPECT_EQ(platform::CellAttribute(17, 3), 0x07);
    EXPECT_EQ(platform::CellAttribute(40, 4), 0x07);
    EXPECT_EQ(platform::CellAttribute(62, 5), 0x07);
    EXPECT_EQ(platform::CellChar(17, 3), 0xC9);
    EXPECT_EQ(platform::CellChar(62, 3), 0xBB);
    EXPECT_EQ(platform::CellChar(17, 5), 0xC8);
    EXPECT_EQ(platform::CellChar(62, 5), 0xBC);
    EXPECT_EQ(platform::CellChar(63, 4), ' ');
    EXPECT_EQ(platform::CellAttribute(1, 8), 0x1E);
}

} // namespace
