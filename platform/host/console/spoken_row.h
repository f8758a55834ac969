// What the screen reader says for a row of the screen: the text on it, as a
// user reads it, without the frames drawn around it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::host {

// The code page's box-drawing, shade and block characters (the lines, corners
// and bars of frames and menus).
bool IsFrameCharacter(std::uint8_t byte);

// The text of a row of cells (their character bytes): frame characters, the
// control bytes' glyphs (00h-1Fh, 7Fh) and blanks only part words, each run of
// them one space, none at either end. Empty for a row without text.
std::string SpokenText(std::string_view characters);

} // namespace platform::host
