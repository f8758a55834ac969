/*
 * Keeps a text screen in memory as pairs of character and attribute bytes, with a flag for each
 * cell that stays true until the cell is written after a reset. Output goes through PutByte, which
 * moves the cursor within the window and scrolls at its bottom row. Row moves carry cells and
 * flags together, and each is noted in the list of scrolls before the cells change. Cursor and
 * window edges are screen positions, the edges inclusive.
 */
#include "platform/host/console/screen_buffer.h"

#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::host {

namespace {

// A terminal never needs to replay more scrolls than the window has rows:
// beyond that it draws the cells again.
constexpr std::size_t maxKeptScrolls = screenRows;

// The UTF-8 of each cell's glyph, made once: a screen's text is 2000 of them.
const std::array<std::string, 256>& GlyphTexts() {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> all;
        for (std::size_t byte = 0; byte < all.size(); ++byte)
            all[byte] = Cp850GlyphUtf8(static_cast<std::uint8_t>(byte));
        return all;
    }();
    return texts;
}

void NoteScroll(ScreenBuffer& screen, int top, bool up) {
    // Once the list has overflowed, nothing more is noted until scrollsLost is cleared, as
    // ResetScreen does. Without this test the emptied list would fill again with only the later
    // scrolls, and a replay of those would miss the earlier ones.
    if (screen.scrollsLost)
        return;
    if (screen.scrolls.size() >= maxKeptScrolls) {
        screen.scrolls.clear();
        screen.scrollsLost = true;
        return;
    }
    screen.scrolls.push_back({screen.left, top, screen.right, screen.bottom, up});
}

// The cells of columns fromColumn..right of a row: where they begin, and how many.
struct RowPart {
    int first = 0;
    int count = 0;
};

// The right edge is inclusive: columns 10 to 19 give 10 cells. A fromColumn past the edge gives 0,
// not a negative count that would turn into a huge size in memmove.
RowPart PartOfRow(const ScreenBuffer& screen, int row, int fromColumn) {
    return {CellIndex(fromColumn, row), std::max(0, screen.right - fromColumn + 1)};
}

void CopyRowPart(ScreenBuffer& screen, int fromRow, int toRow) {
    const RowPart from = PartOfRow(screen, fromRow, screen.left);
    const RowPart to = PartOfRow(screen, toRow, screen.left);
    // A cell is two bytes but has one flag, so 10 cells move 20 bytes here and 10 flags below.
    std::memmove(screen.cells.data() + 2 * to.first, screen.cells.data() + 2 * from.first,
                 2 * static_cast<std::size_t>(to.count));
    std::memmove(screen.pristine.data() + to.first, screen.pristine.data() + from.first,
                 static_cast<std::size_t>(to.count) * sizeof(bool));
}

// Blanks take the current attribute, so a scroll or a clear paints the freed cells in the colour
// now set. They count as written, unlike the blanks of ResetScreen.
void BlankRowPart(ScreenBuffer& screen, int row, int fromColumn) {
    // The cells one after another, as SetCell would write each of them.
    const int first = CellIndex(fromColumn, row);
    const int end = CellIndex(screen.right, row) + 1;
    for (int index = first; index < end; ++index) {
        screen.cells[2 * index] = ' ';
        screen.cells[2 * index + 1] = screen.attribute;
        screen.pristine[index] = false;
    }
}

// Rows first..last of the window move up one line; last becomes blank.
void MoveRowsUp(ScreenBuffer& screen, int first, int last) {
    // Going from the top down reads each row before it is overwritten. With first equal to last
    // nothing is copied and the row is only blanked.
    for (int row = first; row < last; ++row)
        CopyRowPart(screen, row + 1, row);
    BlankRowPart(screen, last, screen.left);
}

// The column is kept. On the bottom row the text moves up instead and the cursor stays where it
// is.
void LineFeed(ScreenBuffer& screen) {
    if (screen.y < screen.bottom)
        ++screen.y;
    else
        ScrollWindowUp(screen);
}

} // namespace

void ResetScreen(ScreenBuffer& screen) {
    for (int i = 0; i < screenCellCount; ++i) {
        screen.cells[2 * i] = ' ';
        screen.cells[2 * i + 1] = 0x07;
    }
    screen.pristine.fill(true);
    screen.left = screen.top = 0;
    screen.right = screenColumns - 1;
    screen.bottom = screenRows - 1;
    screen.x = screen.y = 0;
    screen.attribute = 0x07;
    screen.scrolls.clear();
    screen.scrollsLost = false;
}

std::uint8_t CharAt(const ScreenBuffer& screen, int column, int row) {
    return screen.cells[2 * CellIndex(column, row)];
}

std::uint8_t AttributeAt(const ScreenBuffer& screen, int column, int row) {
    return screen.cells[2 * CellIndex(column, row) + 1];
}

void SetCell(ScreenBuffer& screen, int column, int row, std::uint8_t character,
             std::uint8_t attribute) {
    int index = CellIndex(column, row);
    screen.cells[2 * index] = character;
    screen.cells[2 * index + 1] = attribute;
    screen.pristine[index] = false;
}

// Positions count from 0. A refused window leaves the screen as it was; an accepted one puts the
// cursor in its top left corner. A window of a single cell is accepted.
bool SetScreenWindow(ScreenBuffer& screen, int left, int top, int right, int bottom) {
    if (left < 0 || top < 0 || right >= screenColumns || bottom >= screenRows || left > right ||
        top > bottom)
        return false;
    screen.left = left;
    screen.top = top;
    screen.right = right;
    screen.bottom = bottom;
    screen.x = left;
    screen.y = top;
    return true;
}

void ClearWindow(ScreenBuffer& screen) {
    for (int row = screen.top; row <= screen.bottom; ++row)
        BlankRowPart(screen, row, screen.left);
    screen.x = screen.left;
    screen.y = screen.top;
}

void ClearToEndOfRow(ScreenBuffer& screen) {
    BlankRowPart(screen, screen.y, screen.x);
}

void InsertWindowLine(ScreenBuffer& screen) {
    NoteScroll(screen, screen.y, false);
    // From the bottom up, so that no row is overwritten before it is copied: with the cursor on
    // row 5 and the bottom at 8, row 7 goes to 8, 6 to 7, 5 to 6, and then row 5 is blanked.
    for (int row = screen.bottom; row > screen.y; --row)
        CopyRowPart(screen, row - 1, row);
    BlankRowPart(screen, screen.y, screen.left);
}

void DeleteWindowLine(ScreenBuffer& screen) {
    NoteScroll(screen, screen.y, true);
    MoveRowsUp(screen, screen.y, screen.bottom);
}

void ScrollWindowUp(ScreenBuffer& screen) {
    NoteScroll(screen, screen.top, true);
    MoveRowsUp(screen, screen.top, screen.bottom);
}

void PutByte(ScreenBuffer& screen, std::uint8_t byte) {
    switch (byte) {
    case '\r':
        screen.x = screen.left;
        return;
    case '\n':
        LineFeed(screen);
        return;
    // Backspace only moves the cursor, and not past the left edge; ReadLine writes "\b \b" to
    // erase a character.
    case '\b':
        if (screen.x > screen.left)
            --screen.x;
        return;
    default:
        SetCell(screen, screen.x, screen.y, byte, screen.attribute);
        // The wrap comes at once, not with the next character: a byte put in the window's bottom
        // right cell scrolls the window straight away.
        if (++screen.x > screen.right) {
            screen.x = screen.left;
            LineFeed(screen);
        }
    }
}

// Every byte becomes a cell, '\r', '\n' and '\b' too. The cursor stays put, and what does not fit
// before the window's right edge is cut.
void PutGlyphs(ScreenBuffer& screen, std::string_view bytes) {
    int column = screen.x;
    for (char byte : bytes) {
        if (column > screen.right)
            break;
        SetCell(screen, column++, screen.y, static_cast<std::uint8_t>(byte), screen.attribute);
    }
}

std::string RowText(const ScreenBuffer& screen, int row) {
    std::string text;
    text.reserve(screenColumns * 3); // the glyphs are at most 3 bytes
    std::size_t kept = 0;
    const std::array<std::string, 256>& glyphs = GlyphTexts();
    for (int column = 0; column < screenColumns; ++column) {
        text += glyphs[CharAt(screen, column, row)];
        // kept is the length up to the last glyph that is not a space, so "A B" and trailing
        // blanks give 3 bytes. The last byte is enough to test, since no multi-byte UTF-8
        // character ends in a space byte.
        if (text.back() != ' ')
            kept = text.size();
    }
    text.resize(kept);
    return text;
}

// Each row ends in a newline, a blank row being just that, so a row's number is also its line
// number in the text.
std::string ScreenText(const ScreenBuffer& screen) {
    std::string text;
    text.reserve(screenRows * (screenColumns + 1));
    for (int row = 0; row < screenRows; ++row) {
        text += RowText(screen, row);
        text += '\n';
    }
    return text;
}

} // namespace platform::host
