// The output operations: spoken first, then written at the cursor.
#include "common/speech.h"

#include "platform/console.h"
#include "platform/interrupts.h"
#include "tests/platform_console/console_reset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Within 60h to 6Fh, the vectors that FindSpeechDriver examines.
constexpr std::uint8_t vector = 0x67;

// What the driver heard, and what the screen held at that moment.
struct Heard {
    std::string text;
    std::uint8_t cellAtCursor;
    int x, y;
};

class SayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        consoletest::ResetConsole();
        // The handler stores into this fixture, so TearDown must remove it before the fixture is
        // gone.
        platform::InstallTestHandler(vector, 0x6474, [this](platform::Registers& r) {
            // The presence call is answered with a nonzero AL, which means present, and is not
            // recorded: heard starts empty in each test.
            if (r.ax == 0x1617) {
                r.ax = 0x1601;
                return;
            }
            std::string text;
            // With AH zero the text is the one character in DL; otherwise it is read at ES:BX up
            // to its NUL.
            if (platform::HighByte(r.ax) == 0x00)
                text = std::string(1, static_cast<char>(platform::LowByte(r.dx)));
            else
                for (const std::uint8_t* p = r.esbx; *p; ++p)
                    text.push_back(static_cast<char>(*p));
            // Read during the interrupt, so the cell shows whether writing had begun when the text
            // was spoken.
            const int x = platform::WhereX(), y = platform::WhereY();
            heard.push_back({text, platform::CellChar(x, y), x, y});
        });
        // The search must come after the handler is installed, or it would find no driver and
        // leave speech off.
        speech = FindSpeechDriver();
        ASSERT_TRUE(speech.speechOn);
    }
    void TearDown() override { platform::RemoveTestHandler(vector); }

    std::string RowText(int row, int from, int count) {
        std::string text;
        for (int c = from; c < from + count; ++c)
            text.push_back(static_cast<char>(platform::CellChar(c, row)));
        return text;
    }

    std::vector<Heard> heard;
    SpeechState speech;
};

TEST_F(SayTest, SayWriteSpeaksBeforeWritingAndStaysOnTheLine) {
    platform::GotoXY(5, 3);
    SayWrite(speech, "Bonjour");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "Bonjour");
    EXPECT_EQ(heard[0].cellAtCursor, ' '); // nothing written yet
    EXPECT_EQ(RowText(3, 5, 7), "Bonjour");
    // Seven characters from column 5 leave the cursor at 5 + 7 = 12.
    EXPECT_EQ(platform::WhereX(), 12);
    EXPECT_EQ(platform::WhereY(), 3);
}

TEST_F(SayTest, SayWriteLnEndsTheLine) {
    platform::GotoXY(1, 4);
    SayWriteLn(speech, "Fin");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "Fin");
    EXPECT_EQ(heard[0].cellAtCursor, ' ');
    EXPECT_EQ(RowText(4, 1, 3), "Fin");
    // The line end takes the cursor to column 1 of the next row.
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 5);
}

TEST_F(SayTest, SayOnlySpeaksAndGivesTheTextBack) {
    platform::GotoXY(1, 6);
    // The returned text lets the caller write it; Say itself leaves row 6 blank and the cursor
    // where it was.
    EXPECT_EQ(Say(speech, "Continuer (O/N) ? "), "Continuer (O/N) ? ");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "Continuer (O/N) ? ");
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(RowText(6, 1, 3), "   ");
}

TEST_F(SayTest, WithSpeechOffTheScreenIsTheSame) {
    // The driver stays installed, so an empty heard is due to the silent state alone. Place and
    // text are those of the first test, hence the same column 12.
    const SpeechState silent = Silent(speech);
    platform::GotoXY(5, 3);
    SayWrite(silent, "Bonjour");
    EXPECT_EQ(Say(silent, "x"), "x");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(RowText(3, 5, 7), "Bonjour");
    EXPECT_EQ(platform::WhereX(), 12);
}

} // namespace
