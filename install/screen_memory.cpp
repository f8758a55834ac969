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

// The console's screen is the memory of the segment of its video mode; any
// other segment holds no text cells, and nothing is copied from or to it.
void SaveScreen(ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2, int col2) {
    if (segment != VideoSegment())
        return;
    platform::ScreenCells cells;
    platform::ReadScreen(cells);
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (InScreen(r, c)) {
                const int offset = CellOffset(r, c);
                buffer[r - 1][c - 1] =
                    static_cast<std::uint16_t>(cells[offset] | cells[offset + 1] << 8);
            }
}

void RestoreScreen(const ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2,
                   int col2) {
    if (segment != VideoSegment())
        return;
    platform::ScreenCells cells;
    platform::ReadScreen(cells);
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (InScreen(r, c)) {
                const int offset = CellOffset(r, c);
                cells[offset] = static_cast<std::uint8_t>(buffer[r - 1][c - 1] & 0xFF);
                cells[offset + 1] = static_cast<std::uint8_t>(buffer[r - 1][c - 1] >> 8);
            }
    platform::WriteScreen(cells);
}

} // namespace tmbinstall
