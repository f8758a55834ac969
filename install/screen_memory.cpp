// The text screen memory: its segment in the current video mode, and the
// whole screen saved and restored cell by cell.
#include "install/menus.h"

#include "platform/console.h"

namespace tmbinstall {

namespace {

constexpr std::uint8_t lastColourTextMode = 6;
constexpr std::uint8_t monoTextMode = 7;
constexpr int rowBytes = platform::screenColumns * 2;

// The byte offset of cell (row, col) in the screen memory.
int CellOffset(int row, int col) {
    return (row - 1) * rowBytes + (col - 1) * 2;
}

bool InScreen(int row, int col) {
    return row >= 1 && row <= platform::screenRows && col >= 1 && col <= platform::screenColumns;
}

} // namespace

std::uint16_t SegmentOfVideoMode(std::uint8_t mode) {
    if (mode <= lastColourTextMode)
        return colourTextSegment;
    if (mode == monoTextMode)
        return monoTextSegment;
    return graphicsSegment;
}

std::uint16_t VideoSegment() {
    return SegmentOfVideoMode(platform::VideoMode());
}

namespace {

// Calls copy(cell of the buffer, byte offset in the screen memory) for every
// cell of the rectangle that is on the screen.
template <typename Copy> void EachCell(int row1, int col1, int row2, int col2, Copy copy) {
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (InScreen(r, c))
                copy(r - 1, c - 1, CellOffset(r, c));
}

} // namespace

// The console's screen is the memory of the segment of its video mode; any
// other segment holds no text cells, and nothing is copied from or to it.
void SaveScreen(ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2, int col2) {
    if (segment != VideoSegment())
        return;
    platform::ScreenCells cells;
    platform::ReadScreen(cells);
    EachCell(row1, col1, row2, col2, [&](int r, int c, int offset) {
        buffer[r][c] = static_cast<std::uint16_t>(cells[offset] | cells[offset + 1] << 8);
    });
}

void RestoreScreen(const ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2,
                   int col2) {
    if (segment != VideoSegment())
        return;
    platform::ScreenCells cells;
    platform::ReadScreen(cells);
    EachCell(row1, col1, row2, col2, [&](int r, int c, int offset) {
        cells[offset] = static_cast<std::uint8_t>(buffer[r][c] & 0xFF);
        cells[offset + 1] = static_cast<std::uint8_t>(buffer[r][c] >> 8);
    });
    platform::WriteScreen(cells);
}

} // namespace tmbinstall
