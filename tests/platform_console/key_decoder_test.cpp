// Terminal key sequences, as xterm, VTE terminals, tmux, rxvt and the Linux
// console send them, decoded into the PC's key codes.
#include "platform/host/console/key_decoder.h"

#include "platform/hex_byte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::host::DecodedKey;
using platform::host::DecodeKey;
using platform::host::KeyDialect;
using Status = DecodedKey::Status;

// The defaults suit a complete sequence from xterm: final false says more bytes may still come, so
// a result other than "more" shows that the decoder needs no further byte to decide.
DecodedKey Decode(const std::string& bytes, bool final = false,
                  KeyDialect dialect = KeyDialect::xterm) {
    // The size is passed along with the pointer, so a NUL byte, which is what Ctrl+Space sends,
    // counts as input and does not end it. The span only borrows the string, which must live until
    // DecodeKey returns.
    return DecodeKey(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     final, dialect);
}

// "41" for an ordinary key, "00 3B" for an extended one, as the BIOS gives
// them, "-" for bytes that make no key, "more" for a sequence not yet done.
std::string Name(const DecodedKey& key) {
    // Only Status::key leaves the switch; character and scanCode are read for no other status.
    switch (key.status) {
    case Status::needMore:
        return "more";
    case Status::ignored:
        return "-";
    case Status::key:
        break;
    }
    // A character of 0 marks an extended key. Alt+x has character 0 and scan code 2D and becomes
    // "00 2D"; plain "a" becomes "61", and its scan code is not looked at, so no table here checks
    // the scan code of an ordinary key.
    if (key.character == 0)
        return "00 " + platform::HexByte(key.scanCode);
    return platform::HexByte(key.character);
}

// The bytes are a std::string so that they can hold a NUL, which then needs the constructor with a
// length. The key is in the form Name gives; in the tests that collect a list of keys, an empty
// one stands for no key at all.
struct Case {
    const char* what;
    std::string bytes;
    std::string key;
};

// Each entry has to be decided by a single call with final false, and that call has to take all
// its bytes. A sequence that is recognised but measured one byte short fails here, since its last
// byte would be read as a key of its own.
void CheckWhole(const std::vector<Case>& cases, KeyDialect dialect) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedKey key = Decode(c.bytes, false, dialect);
        EXPECT_EQ(Name(key), c.key);
        if (key.status != Status::needMore) {
            EXPECT_EQ(key.length, c.bytes.size());
        }
    }
}

// The keys of a stream of bytes as the terminal's input side takes them:
// the bytes decoded one key after another, with no more coming.
std::vector<std::string> Keys(const std::string& input) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < input.size()) {
        // The whole rest is handed over each time, not just one sequence; the decoder finds the
        // end itself and reports it in length.
        DecodedKey key = Decode(input.substr(at), true);
        // With final set, "more" is no valid answer, and a length of 0 would leave the loop at the
        // same byte for ever. Both end the stream with a failure.
        if (key.status == Status::needMore || key.length == 0) {
            ADD_FAILURE() << "no decision at byte " << at;
            break;
        }
        // An ignored sequence adds no entry but still moves on by its length, so the key after it
        // is read from its own first byte.
        if (key.status == Status::key)
            keys.push_back(Name(key));
        at += key.length;
    }
    return keys;
}

TEST(KeyDecoder, OrdinaryAndControlKeys) {
    // DEL and BS both become 08, while Return (0D) and Ctrl+J (0A) stay apart. Alt with a letter
    // or digit has no character, only a scan code. The literals for Alt+1 and Alt+0 are split
    // because a hex escape takes in every hex digit after it: "\x1B1" would be one escape too
    // large for a char.
    CheckWhole({{"letter", "a", "61"},
                {"capital", "Z", "5A"},
                {"digit", "7", "37"},
                {"space", " ", "20"},
                {"Return", "\r", "0D"},
                {"Ctrl+J", "\n", "0A"},
                {"Tab", "\t", "09"},
                {"Backspace as DEL", "\x7F", "08"},
                {"Backspace as BS", "\b", "08"},
                {"Ctrl+A", "\x01", "01"},
                {"Ctrl+Z", "\x1A", "1A"},
                {"Ctrl+Space", std::string(1, '\0'), "00 03"},
                {"Alt+x", "\x1Bx", "00 2D"},
                {"Alt+Q", "\x1BQ", "00 10"},
                {"Alt+Z", "\x1BZ", "00 2C"},
                {"Alt+1",
                 "\x1B"
                 "1",
                 "00 78"},
                {"Alt+0",
                 "\x1B"
                 "0",
                 "00 81"},
                {"Shift+Tab", "\x1B[Z", "00 0F"}},
               KeyDialect::xterm);
}

TEST(KeyDecoder, Utf8ToCodePage850) {
    // E2 94 82 carries the bits of U+2502, which is B3 in the code page. A character without a
    // place there is dropped with all its bytes, three for the euro and four for the emoji, so
    // that no continuation byte is left to be read by itself.
    CheckWhole({{"e acute", "\xC3\xA9", "82"},
                {"sharp s", "\xC3\x9F", "E1"},
                {"A umlaut", "\xC3\x84", "8E"},
                {"pound", "\xC2\xA3", "9C"},
                {"box line", "\xE2\x94\x82", "B3"},
                {"euro, not in CP850", "\xE2\x82\xAC", "-"},
                {"emoji", "\xF0\x9F\x98\x80", "-"},
                {"stray continuation byte", "\x80", "-"}},
               KeyDialect::xterm);
}

// xterm, and VTE terminals and tmux, which send the same.
TEST(KeyDecoder, CursorAndEditingKeys) {
    // The modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is
    // Ctrl, 3 is Alt, 13 is 1+4+8, Ctrl with Meta, and 10 is 1+1+8, Shift with Meta. Meta counts
    // as Alt, and Alt wins over Ctrl and Shift. Shift alone leaves a cursor key's code as it is.
    CheckWhole({{"Up", "\x1B[A", "00 48"},
                {"Down", "\x1B[B", "00 50"},
                {"Right", "\x1B[C", "00 4D"},
                {"Left", "\x1B[D", "00 4B"},
                {"Up, application mode", "\x1BOA", "00 48"},
                {"Left, application mode", "\x1BOD", "00 4B"},
                {"Home", "\x1B[H", "00 47"},
                {"Home, application mode", "\x1BOH", "00 47"},
                {"Home, tmux and Linux", "\x1B[1~", "00 47"},
                {"Home, rxvt", "\x1B[7~", "00 47"},
                {"End", "\x1B[F", "00 4F"},
                {"End, application mode", "\x1BOF", "00 4F"},
                {"End, tmux and Linux", "\x1B[4~", "00 4F"},
                {"End, rxvt", "\x1B[8~", "00 4F"},
                {"PgUp", "\x1B[5~", "00 49"},
                {"PgDn", "\x1B[6~", "00 51"},
                {"Ins", "\x1B[2~", "00 52"},
                {"Del", "\x1B[3~", "00 53"},
                {"Ctrl+Up", "\x1B[1;5A", "00 8D"},
                {"Ctrl+Down", "\x1B[1;5B", "00 91"},
                {"Ctrl+Left", "\x1B[1;5D", "00 73"},
                {"Ctrl+Right", "\x1B[1;5C", "00 74"},
                {"Ctrl+Home", "\x1B[1;5H", "00 77"},
                {"Ctrl+End", "\x1B[1;5F", "00 75"},
                {"Ctrl+PgUp", "\x1B[5;5~", "00 84"},
                {"Ctrl+PgDn", "\x1B[6;5~", "00 76"},
                {"Alt+Up", "\x1B[1;3A", "00 98"},
                {"Meta+Up (Alt)", "\x1B[1;9A", "00 98"},
                {"Meta+Ctrl+Up (Alt)", "\x1B[1;13A", "00 98"},
                {"Meta+Shift+F5 (Alt)", "\x1B[15;10~", "00 6C"},
                {"Shift+Up is Up", "\x1B[1;2A", "00 48"},
                {"Ctrl+Del", "\x1B[3;5~", "00 93"}},
               KeyDialect::xterm);
}

TEST(KeyDecoder, FunctionKeys) {
    // The numbers before the tilde have gaps: F5 is 15 but F6 is 17, and F10 is 21 but F11 is 23.
    // The scan codes jump too, from 44 for F10 to 85 for F11, so F11 and F12 cannot be reckoned
    // from F1. With several modifiers held, Alt goes before Ctrl and Ctrl before Shift.
    CheckWhole({{"F1", "\x1BOP", "00 3B"},
                {"F2", "\x1BOQ", "00 3C"},
                {"F3", "\x1BOR", "00 3D"},
                {"F4", "\x1BOS", "00 3E"},
                {"F5", "\x1B[15~", "00 3F"},
                {"F6", "\x1B[17~", "00 40"},
                {"F7", "\x1B[18~", "00 41"},
                {"F8", "\x1B[19~", "00 42"},
                {"F9", "\x1B[20~", "00 43"},
                {"F10", "\x1B[21~", "00 44"},
                {"F11", "\x1B[23~", "00 85"},
                {"F12", "\x1B[24~", "00 86"},
                {"F1, VT220 and rxvt", "\x1B[11~", "00 3B"},
                {"F4, VT220 and rxvt", "\x1B[14~", "00 3E"},
                {"Shift+F1", "\x1B[1;2P", "00 54"},
                {"Shift+F2", "\x1B[1;2Q", "00 55"},
                {"Shift+F3", "\x1B[1;2R", "00 56"},
                {"Shift+F4", "\x1B[1;2S", "00 57"},
                {"Shift+F5", "\x1B[15;2~", "00 58"},
                {"Shift+F6", "\x1B[17;2~", "00 59"},
                {"Shift+F9", "\x1B[20;2~", "00 5C"},
                {"Shift+F10", "\x1B[21;2~", "00 5D"},
                {"Shift+F1, old xterm", "\x1BO2P", "00 54"},
                {"Ctrl+F1", "\x1B[1;5P", "00 5E"},
                {"Ctrl+F2", "\x1B[1;5Q", "00 5F"},
                {"Ctrl+F4", "\x1B[1;5S", "00 61"},
                {"Ctrl+F5", "\x1B[15;5~", "00 62"},
                {"Ctrl+F10", "\x1B[21;5~", "00 67"},
                {"Alt+F1", "\x1B[1;3P", "00 68"},
                {"Alt+F3", "\x1B[1;3R", "00 6A"},
                {"Alt+F5", "\x1B[15;3~", "00 6C"},
                {"Alt+F10", "\x1B[21;3~", "00 71"},
                {"Ctrl+Alt+F1 is Alt+F1", "\x1B[1;7P", "00 68"},
                {"Ctrl+Shift+F1 is Ctrl+F1", "\x1B[1;6P", "00 5E"},
                {"Shift+F11", "\x1B[23;2~", "00 87"},
                {"Ctrl+F12", "\x1B[24;5~", "00 8A"},
                {"Alt+F12", "\x1B[24;3~", "00 8C"},
                {"Shift+F3, rxvt", "\x1B[25~", "00 56"},
                {"Shift+F10, rxvt", "\x1B[34~", "00 5D"},
                {"Ctrl+F1, rxvt", "\x1B[11^", "00 5E"},
                {"Ctrl+F10, rxvt", "\x1B[21^", "00 67"}},
               KeyDialect::xterm);
}

// F1-F10 alone and with Shift, Ctrl and Alt, as xterm, VTE and tmux send
// them, against the BIOS's four rows of scan codes.
TEST(KeyDecoder, EveryFunctionKeyWithEveryModifier) {
    // Indexed from 0 for F1. The first four are null because F1 to F4 are told apart by a final
    // letter, P to S; the branches for f < 4 must stay ahead of the one that reads this array.
    const char* numbers[] = {nullptr, nullptr, nullptr, nullptr, "15",
                             "17",    "18",    "19",    "20",    "21"};
    // Each row holds ten codes in sequence: 3B to 44, 54 to 5D, 5E to 67 and 68 to 71. F11 and F12
    // lie outside these rows, which is why the loop ends at F10.
    const struct {
        const char* name;
        int parameter; // xterm's modifier parameter, 0 for none
        int firstScan; // the scan code of F1 with it
    } modifiers[] = {{"", 0, 0x3B}, {"Shift+", 2, 0x54}, {"Ctrl+", 5, 0x5E}, {"Alt+", 3, 0x68}};
    for (const auto& modifier : modifiers)
        for (int f = 0; f < 10; ++f) {
            std::string bytes;
            // Plain F1 to F4 come as SS3 and a letter. With a modifier they become CSI with a 1 as
            // placeholder in front of it, so Ctrl+F3 is ESC [ 1 ; 5 R.
            if (f < 4 && modifier.parameter == 0)
                bytes = std::string("\x1BO") + static_cast<char>('P' + f);
            else if (f < 4)
                bytes = "\x1B[1;" + std::to_string(modifier.parameter) + static_cast<char>('P' + f);
            else
                bytes = std::string("\x1B[") + numbers[f] +
                        (modifier.parameter ? ";" + std::to_string(modifier.parameter) : "") + "~";
            SCOPED_TRACE(std::string(modifier.name) + "F" + std::to_string(f + 1));
            DecodedKey key = Decode(bytes);
            char expected[8];
            // Alt+F5 has f = 4: the bytes are ESC [ 15 ; 3 ~ and the code is 68 + 4 = 6C. The
            // largest sum is 71, so two hex digits are enough and the text of five characters fits
            // the buffer with its terminator.
            std::snprintf(expected, sizeof expected, "00 %02X", modifier.firstScan + f);
            EXPECT_EQ(Name(key), expected);
            EXPECT_EQ(key.length, bytes.size());
        }
}

// rxvt-unicode's modified keys.
TEST(KeyDecoder, RxvtUnicode) {
    // Here the modifier is in the final byte, not in a parameter: ~ for none, $ for Shift, ^ for
    // Ctrl, @ for both. The arrows use small letters, after CSI for Shift and after SS3 for Ctrl,
    // so ESC [ a and ESC O a differ. Alt is a second ESC in front of the plain sequence.
    CheckWhole({{"Shift+Home", "\x1B[7$", "00 47"},
                {"Shift+End", "\x1B[8$", "00 4F"},
                {"Shift+Delete", "\x1B[3$", "00 53"},
                {"Shift+F11", "\x1B[23$", "00 87"},
                {"Shift+F12", "\x1B[24$", "00 88"},
                {"Alt+F1", "\x1B\x1B[11~", "00 68"},
                {"Alt+Up", "\x1B\x1B[A", "00 98"},
                {"Alt+Home", "\x1B\x1B[7~", "00 97"},
                {"Alt+PgDn", "\x1B\x1B[6~", "00 A1"},
                {"Alt+F1, application mode", "\x1B\x1BOP", "00 68"},
                {"Shift+Up", "\x1B[a", "00 48"},
                {"Shift+Down", "\x1B[b", "00 50"},
                {"Shift+Right", "\x1B[c", "00 4D"},
                {"Shift+Left", "\x1B[d", "00 4B"},
                {"Ctrl+Up", "\x1BOa", "00 8D"},
                {"Ctrl+Down", "\x1BOb", "00 91"},
                {"Ctrl+Right", "\x1BOc", "00 74"},
                {"Ctrl+Left", "\x1BOd", "00 73"},
                {"Ctrl+Home", "\x1B[7^", "00 77"},
                {"Ctrl+Shift+Home is Ctrl+Home", "\x1B[7@", "00 77"}},
               KeyDialect::xterm);
}

TEST(KeyDecoder, LinuxConsole) {
    // F1 to F5 have a second bracket after the CSI. That bracket would by itself be a valid final
    // byte, so it needs a rule of its own, or the letter behind it would be typed. The shifted
    // keys are the reason for the dialect: 25~ is Shift+F1 here but Shift+F3 for xterm, and 34~ is
    // Shift+F8 here but Shift+F10 there.
    CheckWhole({{"F1", "\x1B[[A", "00 3B"},
                {"F2", "\x1B[[B", "00 3C"},
                {"F5", "\x1B[[E", "00 3F"},
                {"F6", "\x1B[17~", "00 40"},
                {"F11", "\x1B[23~", "00 85"},
                {"Shift+F1", "\x1B[25~", "00 54"},
                {"Shift+F2", "\x1B[26~", "00 55"},
                {"Shift+F3", "\x1B[28~", "00 56"},
                {"Shift+F4", "\x1B[29~", "00 57"},
                {"Shift+F5", "\x1B[31~", "00 58"},
                {"Shift+F8", "\x1B[34~", "00 5B"},
                {"Home", "\x1B[1~", "00 47"},
                {"End", "\x1B[4~", "00 4F"},
                {"Up", "\x1B[A", "00 48"}},
               KeyDialect::linuxConsole);
}

TEST(KeyDecoder, SequencesOfNoPcKeyAreDropped) {
    // The length check of CheckWhole matters most here, as a sequence cut short would type its
    // tail into the program. The cursor position report ends in the same R as Shift+F3, ESC [ 1 ;
    // 2 R, so the final letter alone must not decide.
    CheckWhole({{"mouse report", "\x1B[<0;10;20M", "-"},
                {"focus in", "\x1B[I", "-"},
                {"cursor position report", "\x1B[12;40R", "-"},
                {"paste start", "\x1B[200~", "-"},
                {"unknown number", "\x1B[99~", "-"},
                {"keypad Enter in application mode", "\x1BOM", "-"},
                {"Linux console, no such key", "\x1B[[Z", "-"}},
               KeyDialect::xterm);
}

// Any number of digits is read without overflow, a modifier of SS3 as a
// parameter of CSI: both stop growing at five digits (10000 here: Alt).
TEST(KeyDecoder, OverlongNumbersAreCut) {
    // Cut to five digits, the thirty ones leave 11111; less 1 that is 11110, which has the Alt bit
    // (2) set. For 10000 the rest is 9999, with that bit set as well, so Up becomes 98 in each
    // case. The digits past the fifth are still consumed, or they would show up as typed keys.
    CheckWhole({{"SS3 modifier", "\x1BO" + std::string(30, '1') + "0A", "00 98"},
                {"SS3 modifier of 10000", "\x1BO10000000000A", "00 98"},
                {"CSI modifier of 10000", "\x1B[1;10000000000A", "00 98"},
                {"CSI number", "\x1B[" + std::string(40, '3') + "~", "-"}},
               KeyDialect::xterm);
}

// A sequence still unfinished waits for its rest; when no more comes it is
// dropped whole. Only a lone Esc byte is the Esc key.
TEST(KeyDecoder, UnfinishedSequencesWaitOrAreDropped) {
    // One prefix for each place a read may break off: in CSI, SS3, the Linux console's double
    // bracket, an OSC string, a sequence behind a second ESC, and a UTF-8 character after one or
    // two of its bytes.
    const std::string prefixes[] = {"\x1B[",     "\x1B[1;5", "\x1BO",    "\x1B[[",    "\x1B]11;rgb",
                                    "\x1B\x1B[", "\xC3",     "\xE2\x94", "\x1B\x1B[1"};
    for (const std::string& prefix : prefixes) {
        SCOPED_TRACE(prefix.substr(1));
        EXPECT_EQ(Name(Decode(prefix, false)), "more");
        DecodedKey decided = Decode(prefix, true);
        EXPECT_EQ(Name(decided), "-");
        // The length must cover the whole prefix. Dropping only the ESC of ESC [ would leave the
        // bracket behind as a typed character.
        EXPECT_EQ(decided.length, prefix.size());
    }
    // A lone ESC is either the Esc key or the start of a sequence, and the byte itself cannot
    // tell. Only final settles it.
    EXPECT_EQ(Name(Decode("\x1B", false)), "more");
    EXPECT_EQ(Name(Decode("\x1B", true)), "1B");
    EXPECT_EQ(Decode("\x1B", true).length, 1u);
    // Esc pressed twice: the first may begin an Alt sequence, then is Esc.
    EXPECT_EQ(Name(Decode("\x1B\x1B", false)), "more");
    EXPECT_EQ(Keys("\x1B\x1B"), (std::vector<std::string>{"1B", "1B"}));
    // Broken off by a byte that cannot belong to it: dropped up to that
    // byte, which is a key of its own.
    EXPECT_EQ(Keys("\x1B[1\r"), (std::vector<std::string>{"0D"}));
    // The byte that breaks off the sequence is itself an ESC here. It must not be consumed with
    // ESC O, because it starts the Up key.
    EXPECT_EQ(Keys("\x1BO\x1B[A"), (std::vector<std::string>{"00 48"}));
}

// Sequences the decoder does not know, of every kind, and Alt with keys the
// PC has no Alt code for: never an Esc key, never stray characters.
TEST(KeyDecoder, UnknownSequencesGiveNoKey) {
    // A string such as OSC ends with BEL or with ESC \, and the ESC of that ending belongs to the
    // string. The dollar sign ends rxvt's Shift+Home, yet in the DECRQM answer it is followed by a
    // y that has to go too.
    const Case cases[] = {
        {"CSI, unknown final", "\x1B[5x", ""},
        {"CSI, unknown number", "\x1B[99;3~", ""},
        {"CSI with an intermediate", "\x1B[2 q", ""},
        {"CSI, DECRQM answer", "\x1B[?1;2$y", ""},
        {"SS3, unknown final", "\x1BOz", ""},
        {"SS3 with a modifier, unknown final", "\x1BO5j", ""},
        {"OSC ended by BEL", "\x1B]11;rgb:0000/0000/0000\x07", ""},
        {"OSC ended by ST", "\x1B]10;rgb:ffff/ffff/ffff\x1B\\", ""},
        {"APC", "\x1B_Gi=1;OK\x1B\\", ""},
        {"ESC ESC, unknown CSI", "\x1B\x1B[99~", ""},
        {"ESC ESC, unknown SS3", "\x1B\x1BOz", ""},
        {"ESC ESC, mouse report", "\x1B\x1B[<0;1;1M", ""},
        {"Alt+comma", "\x1B,", ""},
        {"Alt+Return", "\x1B\r", ""},
        {"Alt+e acute", "\x1B\xC3\xA9", ""},
        {"then a key", "\x1B[5x\x1B]0;t\x07q", "71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These sequences are complete, so whether more bytes may come must make no difference to
        // the result.
        for (bool final : {false, true}) {
            std::vector<std::string> keys;
            // Unlike CheckWhole, this adds up the lengths of as many calls as the bytes take; the
            // last case needs that, as its two sequences are followed by a q.
            for (std::size_t at = 0; at < c.bytes.size();) {
                DecodedKey key = Decode(c.bytes.substr(at), final);
                // An ASSERT leaves the test at once, which keeps a decoder that does not move on
                // from looping here without end.
                ASSERT_NE(key.status, Status::needMore) << "at byte " << at;
                ASSERT_GT(key.length, 0u);
                if (key.status == Status::key)
                    keys.push_back(Name(key));
                at += key.length;
            }
            EXPECT_EQ(keys,
                      c.key.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
        }
    }
}

TEST(KeyDecoder, AStreamOfKeys) {
    // Each length must be exact, since one byte too many or too few would shift every key behind
    // it. The last ESC counts as the Esc key only because Keys decodes with final set.
    EXPECT_EQ(Keys("a\x1B[A\x1BOP\xC3\xA9\x1B[1;2Q\r\x1B"),
              (std::vector<std::string>{"61", "00 48", "00 3B", "82", "00 55", "0D", "1B"}));
}

// Overlong forms of "A" are no character: every byte of them is dropped, as
// the code page conversion refuses them.
TEST(KeyDecoder, OverlongUtf8IsDropped) {
    // C1 81 would come out as 1 * 64 + 1 = 41, and the longer forms put zero bits in front of the
    // same value. In the last case the z must survive the bytes dropped before it.
    const Case cases[] = {{"two bytes from C0", "\xC0\x81", ""},
                          {"two bytes from C1", "\xC1\x81", ""},
                          {"three bytes", "\xE0\x81\x81", ""},
                          {"four bytes", "\xF0\x80\x81\x81", ""},
                          {"then a letter", "\xE0\x81\x81z", "7A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> keys = Keys(c.bytes);
        EXPECT_EQ(keys,
                  c.key.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
        // Two bytes are enough to refuse: E0 needs a second byte of at least A0 and F0 one of at
        // least 90. Waiting for the third byte would hold back the keys typed next.
        EXPECT_EQ(Name(Decode(c.bytes.substr(0, 2), false)), "-"); // refused at once
    }
}

} // namespace
