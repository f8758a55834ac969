// The screen reader's pure parts: the text of a row as it is spoken, and the
// key echo decided from the screen before and after a key.
#include "platform/host/console/key_echo.h"
#include "platform/host/console/spoken_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace platform::host;

// Glyphs that are not spoken still part the words around them, runs of blanks become one and both
// ends are trimmed: "left", B3, "right" gives "left right".
TEST(SpokenRow, OnlyTheTextIsSpoken) {
    struct Case {
        const char* what;
        std::string row;
        std::string spoken;
    };
    // B5, B7 and D2 must stay though they lie between bytes that are dropped (B3 and BA, CD and
    // DB), so dropping one whole range would lose letters. The length 5 carries the string past
    // its NUL to the z, and "a\xFF" stands apart from "b" because b would be read as another hex
    // digit.
    const Case cases[] = {
        {"a blank row", std::string(80, ' '), ""},
        {"words apart", "  Press   keys;  Esc ends.   ", "Press keys; Esc ends."},
        {"a double frame", "\xC9\xCD\xCD\xBB", ""},
        {"text in a frame", " \xBA Name: \xBA", "Name:"},
        {"a frame's side between words", "left\xB3right", "left right"},
        {"shades and blocks", "\xB0\xB1\xB2\xDB\xDC\xDF\xFE", ""},
        {"control glyphs and NUL", std::string("a\x01\x02\x00z", 5), "a z"},
        {"the code page's letters kept", "\x82t\x82 \xB5\xB7 \xD2", "\x82t\x82 \xB5\xB7 \xD2"},
        {"a no-break space parts words",
         "a\xFF"
         "b",
         "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenText(c.row), c.spoken) << c.what;
}

class KeyEchoTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetScreen(screen); }
    void Put(const std::string& bytes) {
        for (char c : bytes)
            PutByte(screen, static_cast<std::uint8_t>(c));
    }
    // Columns and rows count from 0 at the screen's corner, not the window's: the window test puts
    // the cursor at 19, 5 inside a window that starts at 10, 5.
    void At(int column, int row) {
        screen.x = column;
        screen.y = row;
    }
    static Keystroke Key(std::uint8_t character) { return {0, character, true}; }
    static Keystroke Extended(std::uint8_t scanCode) { return {scanCode, 0, true}; }
    ScreenBuffer screen;
};

TEST_F(KeyEchoTest, ATypedKeyIsSpokenWhenTheScreenShowsIt) {
    struct Case {
        const char* what;
        std::string before; // written on row 2 from column 0
        int cursor;         // the cursor's column when the key is read
        std::uint8_t key;
        std::string answer; // written at the cursor then
        int cursorAfter;
        // The character the screen shows, not the one typed: q answered by Q echoes Q. Nothing is
        // echoed unless the cursor has moved on too.
        std::optional<std::uint8_t> echo;
    };
    const Case cases[] = {
        {"written at the cursor", "> ", 2, 'a', "a", 3, 'a'},
        {"inserted before text", "abc", 1, 'x', "xbc", 2, 'x'},
        {"the same letter inserted", "aa", 0, 'a', "aaa", 1, 'a'},
        {"a field that takes capitals", "", 0, 'q', "Q", 1, 'Q'},
        {"a code page letter", "", 0, 0x82, "\x82", 1, 0x82},
        {"refused: nothing written", "ab", 2, 'c', "", 2, std::nullopt},
        {"written, the cursor left where it was", "", 0, 'y', "y", 0, std::nullopt},
        {"another character written", "", 0, 'y', "n", 1, std::nullopt},
        {"the cursor moved on over what was there", "yz", 0, 'y', "", 1, 'y'},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case clears what the one before it wrote.
        ResetScreen(screen);
        At(0, 2);
        Put(c.before);
        At(c.cursor, 2);
        // The watch has to be taken before the answer is written, since it holds the screen's
        // state that KeyEcho compares with.
        const KeyEchoWatch watch = WatchKey(screen, Key(c.key));
        Put(c.answer);
        // Put leaves the cursor behind all it wrote: "xbc" from column 1 ends at 4, while a field
        // that inserts x leaves it at 2.
        At(c.cursorAfter, 2);
        EXPECT_EQ(KeyEcho(watch, screen), c.echo) << c.what;
    }
}

// The window's corners are inclusive, so a byte at column 19 sends the cursor to column 10 of row
// 6, and the echo must still be found in the cell it left.
TEST_F(KeyEchoTest, ATypedKeyAtTheWindowsEdgeWrapsOn) {
    SetScreenWindow(screen, 10, 5, 19, 9);
    At(19, 5);
    const KeyEchoWatch watch = WatchKey(screen, Key('w'));
    Put("w");
    EXPECT_EQ(screen.x, 10);
    EXPECT_EQ(screen.y, 6);
    EXPECT_EQ(KeyEcho(watch, screen), 'w');
}

TEST_F(KeyEchoTest, BackspaceAndDelSpeakTheCharacterRemoved) {
    const Keystroke backspace = Key(0x08), del = Extended(0x53);
    struct Case {
        const char* what;
        Keystroke key;
        // Both have the same length, as a shorter second text would leave old characters standing
        // behind it.
        std::string before, after; // row 3 from column 4
        std::optional<std::uint8_t> echo;
    };
    const Case cases[] = {
        {"the last one blanked", backspace, "abc", "ab ", 'c'},
        {"closed up, the field's fill after", backspace, "abc...", "ac....", 'b'},
        {"Del closes up", del, "abc ", "ac  ", 'b'},
        {"the last one overwritten by the fill", del, "abc___", "ab____", 'c'},
        {"a blank removed", backspace, "a b", "ab ", ' '},
        {"refused: the row as it was", backspace, "abc", "abc", std::nullopt},
        {"two characters gone", backspace, "abcd", "ab  ", std::nullopt},
        {"a row written anew", del, "abcdef", "uvwxyz", std::nullopt},
    };
    for (const Case& c : cases) {
        ResetScreen(screen);
        At(4, 3);
        Put(c.before);
        // The cursor is at column 6 in every case, while the character removed is at 6 ("abc" to
        // "ab ") or at 5 ("abc..." to "ac....").
        At(6, 3);
        const KeyEchoWatch watch = WatchKey(screen, c.key);
        At(4, 3);
        Put(c.after);
        EXPECT_EQ(KeyEcho(watch, screen), c.echo) << c.what;
    }
}

TEST_F(KeyEchoTest, OtherKeysAreNotWatched) {
    for (const Keystroke& key :
         {Key('\r'), Key(0x1B), Key(0x19), Extended(0x4B), Keystroke{0, 0, false}})
        EXPECT_EQ(WatchKey(screen, key).kind, KeyEchoWatch::Kind::none) << int(key.scanCode);
}

} // namespace
