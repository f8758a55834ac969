// The cells of the 80 x 25 text screen with the output window, the cursor and
// the current attribute, and the PC console's rules for writing into them.
// Positions here are screen positions, 0-based; the console API turns them
// into the 1-based window positions the programs see.
#pragma once

#include "platform/console.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

inline constexpr int screenCellCount = screenColumns * screenRows;

// A block of rows of the window moved by one line: up (a scroll, or a
// deleted line) or down (an inserted line). Kept so that a terminal can move
// what it shows the same way instead of drawing every cell again.
struct ScrollRecord {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool up = true;
};

struct ScreenBuffer {
    ScreenCells cells{};
    // A cell the program has never written keeps what the terminal showed
    // before the program started.
    std::array<bool, screenCellCount> pristine{};
    int left = 0, top = 0, right = screenColumns - 1, bottom = screenRows - 1;
    int x = 0, y = 0;
    std::uint8_t attribute = 0x07;
    std::vector<ScrollRecord> scrolls;
    bool scrollsLost = false; // more scrolls than were kept
};

// Blank cells in attribute 07h (all pristine), full window, cursor home.
void ResetScreen(ScreenBuffer& screen);

inline int CellIndex(int column, int row) {
    return row * screenColumns + column;
}
std::uint8_t CharAt(const ScreenBuffer& screen, int column, int row);
std::uint8_t AttributeAt(const ScreenBuffer& screen, int column, int row);
void SetCell(ScreenBuffer& screen, int column, int row, std::uint8_t character,
             std::uint8_t attribute);

// False (nothing changes) for a window outside the screen or turned inside out.
bool SetScreenWindow(ScreenBuffer& screen, int left, int top, int right, int bottom);
void ClearWindow(ScreenBuffer& screen);
void ClearToEndOfRow(ScreenBuffer& screen);
// The window's rows from the cursor's row down move by one line.
void InsertWindowLine(ScreenBuffer& screen);
void DeleteWindowLine(ScreenBuffer& screen);
// Scrolls the whole window up by one line.
void ScrollWindowUp(ScreenBuffer& screen);

// One byte written at the cursor: CR, LF and backspace move the cursor; every
// other byte (BEL is the caller's) takes a cell, wrapping at the window's
// right edge and scrolling at its bottom.
void PutByte(ScreenBuffer& screen, std::uint8_t byte);

// Bytes put into cells from the cursor to the window's right edge as they
// are, without moving the cursor (the rest is left out).
void PutGlyphs(ScreenBuffer& screen, std::string_view bytes);

// A row of the screen as UTF-8 glyphs, trailing blanks removed.
std::string RowText(const ScreenBuffer& screen, int row);
// The 25 rows, each ended by a line feed.
std::string ScreenText(const ScreenBuffer& screen);

} // namespace platform::host
