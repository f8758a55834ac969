// The driver's answers to the calls of its interrupt, the transcript lines,
// the texts handed to the engine and the names of single characters.
#include "speechdrv/character_names.h"
#include "speechdrv/driver_calls.h"
#include "tests/speechdrv/recording_engine.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <thread>

namespace speechtest {
namespace {

using tmbspeak::TranscriptLine;

// The span only points into the string, so the string must outlive its use. A temporary passed
// within one call expression lasts long enough.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A call without a text and one with an empty text differ: the first line ends after the
// subfunction, the second has a blank after it. Control bytes become \x and two hex digits, and so
// does the backslash, which keeps a backslash in the text apart from one that starts an escape.
TEST(TranscriptLine, FunctionSubfunctionAndTheTextInUtf8) {
    struct Case {
        std::uint8_t ah, al;
        std::optional<std::string> text;
        std::string line;
    };
    const Case cases[] = {
        {0x16, 0x17, std::nullopt, "16 17"},
        {0x03, 0x00, std::nullopt, "03 00"},
        {0x0A, 0xFF, std::nullopt, "0A FF"},
        {0x1A, 0x00, "REPORT OF THE FILE <STANDARD.PFL>",
         "1A 00 REPORT OF THE FILE <STANDARD.PFL>"},
        {0x1A, 0x00, "", "1A 00 "},
        {0x00, 0x00, "A", "00 00 A"},
        {0x1A, 0x00, "d\x82j\x85 \xB3 \xC9\xCD\xBB",
         "1A 00 d\xC3\xA9j\xC3\xA0 \xE2\x94\x82 "
         "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
        {0x1A, 0x00, "C:\\TIMBRALE\r\n\x1B", "1A 00 C:\\x5CTIMBRALE\\x0D\\x0A\\x1B"},
        {0x00, 0x00, "\x07", "00 00 \\x07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranscriptLine(c.ah, c.al, c.text ? &*c.text : nullptr), c.line) << c.line;
}

// The limit counts the NUL: 255 characters and a NUL fill the 256 bytes and are accepted, while
// 256 characters push the NUL to byte 257 and give no text. The lengths are passed to std::string
// because a plain literal would end at its first NUL.
TEST(TextOfCall, TheNulMustComeWithin256Bytes) {
    EXPECT_EQ(tmbspeak::TextOfCall(Bytes(std::string("AB\0", 3))), "AB");
    EXPECT_EQ(tmbspeak::TextOfCall(Bytes(std::string("\0", 1))), "");
    std::string longest(255, 'x');
    EXPECT_EQ(tmbspeak::TextOfCall(Bytes(longest + '\0')), longest);
    EXPECT_EQ(tmbspeak::TextOfCall(Bytes(std::string(256, 'x') + '\0')), std::nullopt);
    EXPECT_EQ(tmbspeak::TextOfCall(Bytes(std::string(257, 'x'))), std::nullopt);
    EXPECT_EQ(tmbspeak::TextOfCall({}), std::nullopt);
}

// What glibc's iconv makes of one CP850 byte.
std::string IconvCp850(std::uint8_t byte) {
    iconv_t converter = iconv_open("UTF-8", "CP850");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    // Room enough, as a character of CP850 takes at most three bytes in UTF-8.
    char out[8];
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves outPointer past what it wrote, so the result is the bytes from out up to it.
    iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    return std::string(out, outPointer);
}

TEST(TextForEngine, Cp850BecomesUtf8AsIconvHasIt) {
    // Starts at 0x20 because the control bytes below become blanks and would not match iconv; the
    // check after the loop covers some of them.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F)
            continue; // a control byte, spoken as a blank
        auto b = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(tmbspeak::TextForEngine(std::string(1, static_cast<char>(b))), IconvCp850(b))
            << std::hex << byte;
    }
    EXPECT_EQ(tmbspeak::TextForEngine("A\rB\x1B\x7F"), "A B  ");
}

TEST(CharacterName, LettersAndDigitsAsThemselvesAndEveryOtherCharacterNamed) {
    using tmbspeak::CharacterName;
    using tmbspeak::NameLanguage;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        auto b = static_cast<std::uint8_t>(byte);
        for (NameLanguage language : {NameLanguage::english, NameLanguage::french}) {
            std::string name = CharacterName(b, language);
            // The bound of 0x80 keeps the accented letters among the named characters, whatever
            // isalnum says of them in the current locale.
            if (std::isalnum(byte) && byte < 0x80)
                EXPECT_EQ(name, std::string(1, static_cast<char>(b)));
            else
                EXPECT_GT(name.size(), 1u) << std::hex << byte;
        }
    }
    struct Case {
        std::uint8_t byte;
        const char* english;
        const char* french;
    };
    // Some literals are split after \xA9 because a following d or e is a hex digit and would be
    // read as part of the escape.
    const Case cases[] = {
        {0x20, "space", "espace"},
        {0x2C, "comma", "virgule"},
        {0x82, "e acute", "e accent aigu"},
        {0x90, "capital E acute", "E majuscule accent aigu"},
        {0x87, "c cedilla",
         "c c\xC3\xA9"
         "dille"},
        {0xB3, "vertical line", "ligne verticale"},
        {0xC9, "double top left corner", "coin sup\xC3\xA9rieur gauche double"},
        {0xD9, "bottom right corner", "coin inf\xC3\xA9rieur droit"},
        {0x0D, "return",
         "entr\xC3\xA9"
         "e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterName(c.byte, NameLanguage::english), c.english);
        EXPECT_EQ(CharacterName(c.byte, NameLanguage::french), c.french);
    }
    // The language is recognised from a bare code or one with a region, in either case of letters.
    EXPECT_EQ(tmbspeak::NameLanguageFor("fr-fr"), NameLanguage::french);
    EXPECT_EQ(tmbspeak::NameLanguageFor("FR"), NameLanguage::french);
    EXPECT_EQ(tmbspeak::NameLanguageFor(""), NameLanguage::english);
    EXPECT_EQ(tmbspeak::NameLanguageFor("en-gb"), NameLanguage::english);
}

// The driver with a recording engine and a transcript file.
class DriverCalls : public ::testing::Test {
  protected:
    // The queue gets a function that makes its engine, so the engine receives the queue's own cut
    // signal and reports to the recording the tests read.
    DriverCalls()
        : speech(
              [this](tmbspeak::CutSignal& cut) {
                  return std::make_unique<RecordingEngine>(recording, cut,
                                                           std::chrono::milliseconds(0));
              },
              spoken) {
        std::string error;
        // Only the transcript is opened; what was spoken is read from the recording.
        transcript.Open((dir / "transcript.txt").string(), error);
        speech.Start({});
    }
    // Makes one call as a program would: the high byte of ax is the function, the low byte the
    // subfunction. bx holds a marker that shows whether the driver leaves it alone. text is a copy
    // owned by this function, so the span in the call stays valid until the answer is there.
    platform::Registers Call(std::uint16_t ax, std::uint16_t dx = 0, std::string text = {}) {
        platform::ResidentCall call;
        call.registers.ax = ax;
        call.registers.dx = dx;
        call.registers.bx = 0x1234;
        call.text = Bytes(text);
        tmbspeak::AnswerCall(call, context);
        return call.registers;
    }
    // Read while the driver still has the file open, so a call's line must have reached it by the
    // time the call returns.
    std::vector<std::string> Transcript() {
        std::vector<std::string> lines;
        std::string text = testsupport::ReadBytes(dir / "transcript.txt");
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    // Texts are spoken after their calls have returned, so this looks every 2 ms, up to 5000 times
    // or about ten seconds. When time runs out it returns what there is, and the caller's
    // comparison fails with the texts shown.
    std::vector<std::string> SpokenWhenDone(std::size_t count) {
        for (int i = 0; i < 5000 && recording.Spoken().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return recording.Spoken();
    }

    // Members are destroyed in reverse order, so the queue goes before the files and the recording
    // its engine uses, and the directory goes last.
    testsupport::TempDir dir;
    Recording recording;
    tmbspeak::LineFile transcript, spoken;
    tmbspeak::SpeechQueue speech;
    tmbspeak::DriverContext context{transcript, speech, tmbspeak::NameLanguage::english};
};

TEST_F(DriverCalls, AnswersTheContractAndWritesEachCallInOrder) {
    // The presence call is the one whose ax is changed, from 1617 to 1601.
    EXPECT_EQ(Call(0x1617).ax, 0x1601);
    EXPECT_EQ(Call(0x1600).ax, 0x1600); // not the presence call
    // The character is in the low byte of dx, 0x41 for A; the 03 above it appears neither in the
    // transcript nor in the speech.
    platform::Registers character = Call(0x0000, 0x0341);
    EXPECT_EQ(character.ax, 0x0000);
    EXPECT_EQ(character.bx, 0x1234);
    Call(0x0000, 0x002C);
    // The 15 bytes are 7 of text, the NUL and 7 more that must be ignored.
    Call(0x1A00, 0x0300, std::string("d\x82j\x85 vu\0garbage", 15));
    Call(0x1A00, 0x0300, std::string("\0", 1));
    Call(0x1A00, 0x0300, std::string(300, 'x'));                             // no NUL: dropped
    Call(0x1A00, 0x0300, std::string(256, '\\') + std::string("\0rest", 5)); // NUL too late
    Call(0x1A00, 0x0300);                                                    // no bytes
    Call(0x0301);                                                            // not a cut-off
    Call(0x4C00);
    // Each of the 256 backslashes is written as four characters.
    std::string escaped;
    for (int i = 0; i < 256; ++i)
        escaped += "\\x5C";
    // Eleven calls give eleven lines, dropped texts included. These end in \cut, which cannot be
    // mistaken for text because a backslash in a text is written as \x5C.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"16 17", "16 00", "00 00 A", "00 00 ,",
                                                      "1A 00 d\xC3\xA9j\xC3\xA0 vu", "1A 00 ",
                                                      "1A 00 " + std::string(300, 'x') + "\\cut",
                                                      "1A 00 " + escaped + "\\cut", "1A 00 \\cut",
                                                      "03 01", "4C 00"}));
    // Three of the calls are spoken. The comma is written as itself in the transcript but spoken
    // by name, and the empty text is not spoken.
    EXPECT_EQ(SpokenWhenDone(3), (std::vector<std::string>{"A", "comma", "d\xC3\xA9j\xC3\xA0 vu"}));
    EXPECT_EQ(recording.afterCutOffs, 0);
}

TEST_F(DriverCalls, FrenchNamesWithAFrenchLanguage) {
    // Set after the queue has started: the name is chosen when the call is answered.
    context.names = tmbspeak::NameLanguageFor("fr");
    Call(0x0000, 0x0082);
    EXPECT_EQ(SpokenWhenDone(1), (std::vector<std::string>{"e accent aigu"}));
}

} // namespace
} // namespace speechtest
