// What the braille display shows: the last texts the driver received (the
// newest shown from its start), one-character calls added to the text being
// built as key echo, and the window of the display over the text read, moved
// by the display's keys. Plain data, no device: the braille output owns one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace tmbspeak {

// Texts kept for line up and line down.
inline constexpr std::size_t brailleHistory = 50;

// The display keys the stand-in answers (BRLTTY's pan left, pan right, line
// up, line down).
enum class BrailleKey { panLeft, panRight, lineUp, lineDown };

class BrailleView {
  public:
    // A text (CP850) as received: the newest, shown from its start.
    void Show(const std::string& cp850);
    // A one-character call: added to the text being built (a new one after
    // a whole text), shown up to its end.
    void Echo(std::uint8_t character);
    // Moves the window of width cells; false when there is nowhere to go.
    bool Press(BrailleKey key, std::size_t width);
    // The cells of a window of width characters: UTF-8, control characters
    // as blanks, blanks after the end of the text.
    std::string Window(std::size_t width) const;
    bool Empty() const { return history_.empty(); }

  private:
    struct Text {
        std::string cp850;
        bool built; // made of one-character calls
    };
    void Add(Text text);
    std::size_t Offset(std::size_t width) const;

    std::deque<Text> history_;
    std::size_t current_ = 0; // the text read, an index into history_
    std::size_t offset_ = 0;  // its first character in the window
    bool atEnd_ = false;      // the window shows the end of the text
};

} // namespace tmbspeak
