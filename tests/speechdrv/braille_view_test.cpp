// What the braille display shows of the texts received: windows of the
// display over the text read, key echo, and the bounded history.
#include "speechdrv/braille_view.h"

#include <gtest/gtest.h>

namespace speechtest {
namespace {

using tmbspeak::BrailleKey;

// Expected windows are this many characters long, with blanks after a shorter text. In UTF-8 they
// can take more bytes.
constexpr std::size_t width = 10;

// One action on the view and what must be seen after it. The kind decides which of the other
// fields the loop reads; expected is read for all three.
struct Step {
    enum class Kind { show, echo, press } kind;
    std::string text;     // show: the text (CP850); echo: the character
    BrailleKey key{};     // press
    bool moves = true;    // press: whether the window moves
    std::string expected; // the window after the step (UTF-8)
};

Step Show(std::string text, std::string expected) {
    return {Step::Kind::show, std::move(text), {}, true, std::move(expected)};
}
Step Echo(char character, std::string expected) {
    return {Step::Kind::echo, std::string(1, character), {}, true, std::move(expected)};
}
// Pass false for moves when the key has nowhere to go; expected is then the window already shown.
Step Press(BrailleKey key, std::string expected, bool moves = true) {
    return {Step::Kind::press, "", key, moves, std::move(expected)};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// A text is cut at fixed multiples of the width. The 25 characters of the long text give windows
// at 0, 10 and 20, the last being KLMNO and five blanks; a further pan right is refused. An echo
// continues the text being built even after line up has moved away, so J, O, line up, E shows JOE.
// The eleventh echoed character starts a second window, and pan left returns to the full first
// one.
TEST(BrailleView, ShowsWindowsOfTheTextsAsTheKeysMoveThem) {
    const std::vector<Case> cases = {
        {"a short text, blanks after it", {Show("HELLO", "HELLO     ")}},
        {"CP850 as its characters, controls as blanks",
         {Show("\x82t\x82\t\x85\x07", "\u00E9t\u00E9 \u00E0     ")}},
        {"a long text in windows and back",
         {Show("0123456789ABCDEFGHIJKLMNO", "0123456789"),
          Press(BrailleKey::panLeft, "0123456789", false),
          Press(BrailleKey::panRight, "ABCDEFGHIJ"), Press(BrailleKey::panRight, "KLMNO     "),
          Press(BrailleKey::panRight, "KLMNO     ", false),
          Press(BrailleKey::panLeft, "ABCDEFGHIJ"), Press(BrailleKey::panLeft, "0123456789")}},
        {"the newest text from its start",
         {Show("0123456789ABCDEF", "0123456789"), Press(BrailleKey::panRight, "ABCDEF    "),
          Show("NEXT", "NEXT      ")}},
        {"lines through the texts before",
         {Show("ONE", "ONE       "), Show("TWO", "TWO       "), Show("THREE", "THREE     "),
          Press(BrailleKey::lineUp, "TWO       "), Press(BrailleKey::lineUp, "ONE       "),
          Press(BrailleKey::lineUp, "ONE       ", false), Press(BrailleKey::lineDown, "TWO       "),
          Press(BrailleKey::lineDown, "THREE     "),
          Press(BrailleKey::lineDown, "THREE     ", false)}},
        {"a line starts at its start",
         {Show("0123456789ABC", "0123456789"), Show("X", "X         "),
          Press(BrailleKey::lineUp, "0123456789")}},
        {"key echo builds a text, shown up to its end",
         {Show("NAME:", "NAME:     "), Echo('J', "J         "), Echo('O', "JO        "),
          Press(BrailleKey::lineUp, "NAME:     "), Echo('E', "JOE       "),
          Press(BrailleKey::lineUp, "NAME:     ")}},
        {"a long echo shows its last window",
         {Echo('0', "0         "), Echo('1', "01        "), Echo('2', "012       "),
          Echo('3', "0123      "), Echo('4', "01234     "), Echo('5', "012345    "),
          Echo('6', "0123456   "), Echo('7', "01234567  "), Echo('8', "012345678 "),
          Echo('9', "0123456789"), Echo('A', "A         "),
          Press(BrailleKey::panLeft, "0123456789")}},
        {"a text after an echo is a text of its own",
         {Echo('4', "4         "), Show("DONE", "DONE      "), Echo('2', "2         "),
          Press(BrailleKey::lineUp, "DONE      ")}},
        {"nothing to move before any text", {Press(BrailleKey::panRight, "          ", false)}},
    };
    for (const Case& c : cases) {
        // A new view for each case, so no text of an earlier case can be reached with line up.
        tmbspeak::BrailleView view;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.kind) {
            case Step::Kind::show:
                view.Show(step.text);
                break;
            case Step::Kind::echo:
                view.Echo(static_cast<std::uint8_t>(step.text[0]));
                break;
            case Step::Kind::press:
                // Press is called inside the check, so it both makes the move and gives the answer
                // to compare.
                EXPECT_EQ(view.Press(step.key, width), step.moves) << c.name << ", step " << i;
                break;
            }
            // Checked after refused presses too: a key that answers false must leave the window as
            // it was.
            EXPECT_EQ(view.Window(width), step.expected) << c.name << ", step " << i;
        }
    }
}

TEST(BrailleView, KeepsTheLastTexts) {
    tmbspeak::BrailleView view;
    // Five texts more than the history holds, so TEXT 0 to TEXT 4 must be dropped and TEXT 5
    // becomes the oldest.
    for (std::size_t i = 0; i < tmbspeak::brailleHistory + 5; ++i)
        view.Show("TEXT " + std::to_string(i));
    std::size_t moves = 0;
    // Ends when line up is refused at the oldest text kept.
    while (view.Press(BrailleKey::lineUp, width))
        ++moves;
    // One move fewer than the texts kept, because the newest is on the display before the first
    // press.
    EXPECT_EQ(moves, tmbspeak::brailleHistory - 1);
    EXPECT_EQ(view.Window(width), "TEXT 5    ");
}

} // namespace
} // namespace speechtest
