#include "platform/host/console/key_echo.h"

#include "platform/keyboard.h"

namespace platform::host {

namespace {

constexpr std::uint8_t firstPrintable = 0x20;

std::uint8_t AsciiUpper(std::uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte;
}

// The cursor one cell on from where the key was typed: the next column, or
// the start of the next row after the window's right edge (a wrap).
bool MovedOnByOne(const KeyEchoWatch& watch, const ScreenBuffer& screen) {
    if (screen.y == watch.y && screen.x == watch.x + 1)
        return true;
    return watch.x == screen.right && screen.y == watch.y + 1 && screen.x == screen.left;
}

std::optional<std::uint8_t> Typed(const KeyEchoWatch& watch, const ScreenBuffer& screen) {
    if (!MovedOnByOne(watch, screen))
        return std::nullopt;
    const std::uint8_t shown = CharAt(screen, watch.x, watch.y);
    // A field that takes letters as capitals shows the capital.
    if (shown != watch.key && shown != AsciiUpper(watch.key))
        return std::nullopt;
    return shown;
}

// One character gone from the row: the only cell that changed (blanked, or
// overwritten by a field's fill), or the first of a stretch that has closed
// up by one cell.
std::optional<std::uint8_t> Removed(const KeyEchoWatch& watch, const ScreenBuffer& screen) {
    int first = -1, last = -1;
    for (int column = 0; column < screenColumns; ++column) {
        if (CharAt(screen, column, watch.y) == watch.row[static_cast<std::size_t>(column)])
            continue;
        if (first < 0)
            first = column;
        last = column;
    }
    if (first < 0)
        return std::nullopt;
    for (int column = first; column < last; ++column)
        if (CharAt(screen, column, watch.y) != watch.row[static_cast<std::size_t>(column + 1)])
            return std::nullopt;
    return watch.row[static_cast<std::size_t>(first)];
}

} // namespace

KeyEchoWatch WatchKey(const ScreenBuffer& screen, const Keystroke& key) {
    KeyEchoWatch watch;
    if (key.character >= firstPrintable) {
        watch.kind = KeyEchoWatch::Kind::typed;
    } else if (key.character == ascii::backspace ||
               (key.character == 0 && key.hasScanCode && key.scanCode == scan::del)) {
        watch.kind = KeyEchoWatch::Kind::removed;
    } else {
        return watch;
    }
    watch.key = key.character;
    watch.x = screen.x;
    watch.y = screen.y;
    for (int column = 0; column < screenColumns; ++column)
        watch.row[static_cast<std::size_t>(column)] = CharAt(screen, column, screen.y);
    return watch;
}

std::optional<std::uint8_t> KeyEcho(const KeyEchoWatch& watch, const ScreenBuffer& screen) {
    switch (watch.kind) {
    case KeyEchoWatch::Kind::typed:
        return Typed(watch, screen);
    case KeyEchoWatch::Kind::removed:
        return Removed(watch, screen);
    case KeyEchoWatch::Kind::none:
        break;
    }
    return std::nullopt;
}

} // namespace platform::host
