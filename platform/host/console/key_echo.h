// The key echo: what a key just typed did to the screen, so that it is spoken
// as the screen shows it. A printable key is echoed when the program has put
// it at the cursor where it was typed and the cursor has moved on by one cell
// (a line editor, a field, a number being typed); Backspace and Del when the
// cursor's row has lost one character, blanked or closed up. A key the
// program refuses changes neither, so it stays silent (its bell is the
// answer).
#pragma once

#include "platform/host/console/console_backend.h"
#include "platform/host/console/screen_buffer.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform::host {

struct KeyEchoWatch {
    enum class Kind { none, typed, removed };
    Kind kind = Kind::none;
    std::uint8_t key = 0;
    int x = 0, y = 0; // the cursor when the key was read, screen positions
    std::array<std::uint8_t, screenColumns> row{}; // the cursor's row then
};

// What to look for after the key: nothing for a key that types no text.
KeyEchoWatch WatchKey(const ScreenBuffer& screen, const Keystroke& key);

// The character to speak now for the key watched: the one typed, or the one
// removed; nothing when the screen shows neither.
std::optional<std::uint8_t> KeyEcho(const KeyEchoWatch& watch, const ScreenBuffer& screen);

} // namespace platform::host
