// Finding the speech driver and the registers of each call to it.
#include "common/speech.h"

#include "platform/interrupts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The word a handler is installed with; the search compares it before it raises the interrupt.
constexpr std::uint16_t signature = 0x6474;

// One call as the handler saw it: the registers and the text at ES:BX.
struct Call {
    std::uint8_t vector;
    std::uint16_t ax, cx, dx;
    // Tells a null ES:BX from an empty text, which still has one byte, its NUL.
    bool hasText;
    std::string text; // bytes up to and including the NUL
};

class SpeechDriverTest : public ::testing::Test {
  protected:
    // The handlers hold a pointer to this fixture and would outlive it, so they are removed
    // however the test ends.
    void TearDown() override {
        for (std::uint8_t n : installed)
            platform::RemoveTestHandler(n);
    }

    // A handler that records every call and answers the presence call with
    // the given AL.
    void Install(std::uint8_t n, std::uint16_t word, std::uint8_t presenceAnswer) {
        installed.push_back(n);
        platform::InstallTestHandler(n, word, [this, n, presenceAnswer](platform::Registers& r) {
            Call call{n, r.ax, r.cx, r.dx, r.esbx != nullptr, {}};
            if (r.esbx) {
                // The limit stops the reading if a NUL is absent; the recorded text then lacks it
                // too and the comparison fails.
                for (std::size_t i = 0; i < platform::maxInterruptText; ++i) {
                    call.text.push_back(static_cast<char>(r.esbx[i]));
                    if (r.esbx[i] == 0)
                        break;
                }
            }
            // Stored before AX is overwritten with the answer, so a presence call is recorded as
            // 1617h.
            calls.push_back(call);
            // The answer goes into AL beside 16h in AH: 1 gives 1601h. Other calls return with AX
            // as it came.
            if (r.ax == 0x1617)
                r.ax = platform::MakeWord(0x16, presenceAnswer);
        });
    }

    int CallsAt(std::uint8_t n) const {
        int count = 0;
        for (const Call& c : calls)
            count += c.vector == n;
        return count;
    }

    std::vector<std::uint8_t> installed;
    std::vector<Call> calls;
};

TEST_F(SpeechDriverTest, NoDriverMeansSilence) {
    const SpeechState found = FindSpeechDriver();
    EXPECT_FALSE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0);
}

// 5Fh and 70h are the direct neighbours of the range. Both would answer as present, so the empty
// call list shows that they were not asked.
TEST_F(SpeechDriverTest, VectorsOutside60To6FAreNeverExamined) {
    Install(0x5F, signature, 1);
    Install(0x70, signature, 1);
    const SpeechState found = FindSpeechDriver();
    EXPECT_FALSE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0);
    EXPECT_TRUE(calls.empty());
}

// One word is off by one, the other is the signature with its two bytes exchanged; both handlers
// would have answered as present.
TEST_F(SpeechDriverTest, NoInterruptIsRaisedWithoutTheSignature) {
    Install(0x61, 0x6475, 1);
    Install(0x62, 0x7464, 1);
    EXPECT_FALSE(FindSpeechDriver().speechOn);
    EXPECT_TRUE(calls.empty());
}

// The search stops at the first driver that answers: 65h is not even called.
TEST_F(SpeechDriverTest, LowestAnsweringVectorWins) {
    Install(0x62, signature, 1);
    Install(0x65, signature, 0xFF);
    const SpeechState found = FindSpeechDriver();
    EXPECT_TRUE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0x62);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ax, 0x1617);
    EXPECT_EQ(CallsAt(0x65), 0);
}

// 60h and 6Fh are also the two ends of the range, so this shows that both are searched.
TEST_F(SpeechDriverTest, AZeroAnswerIsAskedOnceAndTheSearchMovesOn) {
    Install(0x60, signature, 0);
    Install(0x6F, signature, 0x80); // tested unsigned: 80h is present
    const SpeechState found = FindSpeechDriver();
    EXPECT_TRUE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0x6F);
    EXPECT_EQ(CallsAt(0x60), 1);
    EXPECT_EQ(CallsAt(0x6F), 1);
}

// The signature alone is not enough; with AL zero the vector is not reported either.
TEST_F(SpeechDriverTest, OnlyZeroAnswersMeanNoDriver) {
    Install(0x63, signature, 0);
    const SpeechState found = FindSpeechDriver();
    EXPECT_FALSE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0);
    EXPECT_EQ(CallsAt(0x63), 1);
}

// A result is not remembered: once the handler is gone, the next search reports no driver.
TEST_F(SpeechDriverTest, EachSearchStartsAfresh) {
    Install(0x66, signature, 1);
    ASSERT_TRUE(FindSpeechDriver().speechOn);
    platform::RemoveTestHandler(0x66);
    const SpeechState found = FindSpeechDriver();
    EXPECT_FALSE(found.speechOn);
    EXPECT_EQ(found.driverInterrupt, 0);
}

struct SpeakCase {
    std::string text;
    std::uint16_t ax, cx;
    std::uint8_t dh, dl; // dl checked only for one character
    std::string bytesAtEsBx;
};

// A single character goes out with AX 0000h and itself in DL; other lengths, the empty text
// included, use AX 1A00h with DH 3. In both forms ES:BX points to the text with its NUL.
TEST_F(SpeechDriverTest, SpeakSendsOneCallWithTheTextsRegisters) {
    // The explicit lengths keep the final NUL in the expected bytes; built from the bare literal,
    // the string would end before it.
    const std::vector<SpeakCase> cases = {
        {"A", 0x0000, 0, 0, 0x41, std::string("A\0", 2)},
        {"AB", 0x1A00, 0, 0x03, 0, std::string("AB\0", 3)},
        {"", 0x1A00, 0, 0x03, 0, std::string("\0", 1)},
        {"\x82t\x82", 0x1A00, 0, 0x03, 0, std::string("\x82t\x82\0", 4)},
        {"\xFF", 0x0000, 0, 0, 0xFF, std::string("\xFF\0", 2)},
    };
    Install(0x64, signature, 1);
    const SpeechState speech = FindSpeechDriver();
    ASSERT_TRUE(speech.speechOn);
    for (const SpeakCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the presence call or the previous case, so that calls[0] is the one Speak makes.
        calls.clear();
        Speak(speech, c.text);
        ASSERT_EQ(calls.size(), 1u);
        const Call& call = calls[0];
        EXPECT_EQ(call.vector, 0x64);
        EXPECT_EQ(call.ax, c.ax);
        EXPECT_EQ(call.cx, c.cx);
        if (c.text.size() == 1)
            EXPECT_EQ(platform::LowByte(call.dx), c.dl);
        else
            EXPECT_EQ(platform::HighByte(call.dx), c.dh);
        ASSERT_TRUE(call.hasText);
        EXPECT_EQ(call.text, c.bytesAtEsBx);
    }
}

TEST_F(SpeechDriverTest, LongTextsKeepTheirNul) {
    Install(0x64, signature, 1);
    const SpeechState speech = FindSpeechDriver();
    ASSERT_TRUE(speech.speechOn);
    const std::string full(255, 'x');
    // 255 characters is the most that is sent: of the 257 in the second text "yz" is cut, and both
    // arrive as 256 bytes with the NUL.
    for (const std::string& text : {full, full + "yz"}) {
        calls.clear();
        Speak(speech, text);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, full + std::string(1, '\0'));
    }
}

TEST_F(SpeechDriverTest, SpeakLeavesTheCallersTextAlone) {
    Install(0x64, signature, 1);
    const SpeechState speech = FindSpeechDriver();
    ASSERT_TRUE(speech.speechOn);
    // Longer than the 255 that are sent, so the cutting must not shorten the caller's string.
    std::string text(300, 'q');
    Speak(speech, text);
    EXPECT_EQ(text.size(), 300u);
}

TEST_F(SpeechDriverTest, SpeechCommandPutsFunctionAndSubfunctionInAx) {
    Install(0x69, signature, 1);
    const SpeechState speech = FindSpeechDriver();
    ASSERT_TRUE(speech.speechOn);
    calls.clear();
    SpeechCommand(speech, 0x03, 0x00);
    ASSERT_EQ(calls.size(), 1u);
    // The function goes into AH and the subfunction into AL: 03h and 00h give 0300h.
    EXPECT_EQ(calls[0].ax, 0x0300);
}

TEST_F(SpeechDriverTest, NothingIsRaisedWhenOff) {
    Install(0x64, signature, 1);
    const SpeechState speech = FindSpeechDriver();
    ASSERT_TRUE(speech.speechOn);
    calls.clear();
    // No characters, one and two, to take both forms of the call; the driver is present, so only
    // the silent state keeps them back.
    for (const std::string& text : {std::string(), std::string("A"), std::string("AB")})
        Speak(Silent(speech), text);
    SpeechCommand(Silent(speech), 0x03, 0x00);
    SpeechCommand(Silent(speech), 0x1A, 0xFF);
    EXPECT_TRUE(calls.empty());
}

} // namespace
