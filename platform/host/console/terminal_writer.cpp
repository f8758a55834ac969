/*
 * Turns a buffer of character cells into terminal output, sending only what differs from the
 * shadow, the record of what the terminal is taken to show. shift_ ties buffer rows to terminal
 * rows, and -1 in cursorRow_ or attribute_ makes the next cell drawn send its position or colours
 * again. A draw replays scrolls, moves the block to keep the cursor in view, then compares cells.
 * Bytes gather in out_ until Send.
 */
#include "platform/host/console/terminal_writer.h"

#include "platform/code_page.h"
#include "platform/host/console/terminal_colours.h"
#include "platform/host/console/terminal_sequences.h"
#include "platform/write_all.h"

#include <algorithm>

namespace platform::host {

namespace {

// A cell is blank for the end of the program when the shell's prompt may
// stand on it.
bool BlankCell(const ScreenBuffer& screen, int column, int row) {
    if (screen.pristine[CellIndex(column, row)])
        return true;
    std::uint8_t c = CharAt(screen, column, row), a = AttributeAt(screen, column, row);
    // Only the background bits count, since a blank shows no foreground: a space with 0x07 is
    // blank, one with 0x17 is not.
    return (c == ' ' || c == 0 || c == 0xFF) && (a & 0x70) == 0;
}

} // namespace

void TerminalWriter::Begin(ScreenBuffer& screen, TerminalSize size, int row, int column) {
    rows_ = size.rows;
    columns_ = size.columns;
    // The block starts at the cursor's row unless it would run off the bottom. On 40 rows, a
    // cursor at row 10 gives min(9, 15) = 9 and buffer row 1; at row 38 it gives 15 and buffer row
    // 23.
    shift_ = std::min(row - 1, rows_ - screenRows);
    screen.y = std::clamp(row - shift_, 1, screenRows) - 1;
    screen.x = std::clamp(column, 1, screenColumns) - 1;
    // What stands after the cursor is blank; before it, unknown.
    for (int i = 0; i < screenCellCount; ++i)
        shadow_[i].known = i >= CellIndex(screen.x, screen.y);
    out_ += sequence::autowrapOff;
}

void TerminalWriter::Resize(TerminalSize size) {
    int oldRows = rows_;
    rows_ = size.rows;
    columns_ = size.columns;
    // Kept at the bottom if it was there, and whole when it fits.
    int spare = rows_ - screenRows;
    // From 40 to 50 rows a shift of 15 becomes 25, while 9 stays 9. At 20 rows spare is -5 and 9
    // is cut to 0; FollowCursor then moves the block if the cursor is out of view.
    shift_ = shift_ == oldRows - screenRows
                 ? spare
                 : std::clamp(shift_, std::min(spare, 0), std::max(spare, 0));
    ForgetShadow();
}

void TerminalWriter::TakeScreenAgain(TerminalSize size) {
    rows_ = size.rows;
    columns_ = size.columns;
    // Each newline on the last row scrolls the terminal by one, so 25 of them clear the bottom 25
    // of 40 rows.
    sequence::AppendMove(out_, rows_, 1);
    for (int i = 0; i < std::min(rows_, screenRows); ++i)
        out_ += "\r\n";
    shift_ = rows_ - screenRows;
    for (ShadowCell& cell : shadow_)
        cell = ShadowCell{' ', 0x07, true};
    drawAll_ = true;
    cursorRow_ = -1;
    attribute_ = -1;
}

// Scrolls go first because they must be replayed with the shift_ the shadow was drawn with, which
// FollowCursor may change. When records were lost none is replayed, and comparing the cells makes
// up for it with more bytes.
void TerminalWriter::Draw(ScreenBuffer& screen) {
    if (!screen.scrollsLost)
        for (const ScrollRecord& scroll : screen.scrolls)
            ApplyScroll(scroll);
    screen.scrolls.clear();
    screen.scrollsLost = false;
    FollowCursor(screen);
    DrawChanges(screen);
    PlaceCursor(screen);
}

void TerminalWriter::Bell() {
    out_ += '\a';
}

void TerminalWriter::Title(std::string_view utf8) {
    if (!titleKept_)
        out_ += sequence::saveTitle;
    titleKept_ = true;
    std::string title;
    // Control bytes are dropped because one could end the title sequence early; bytes from 0x80 up
    // pass, so UTF-8 stays whole.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            title += c;
    sequence::AppendTitle(out_, title);
}

void TerminalWriter::Finish(const ScreenBuffer& screen) {
    int promptRow = PromptRow(screen) + shift_; // terminal row
    out_ += sequence::plainColours;
    attribute_ = 0x07;
    // With a shift of 15 on 40 rows, a full screen puts the prompt at row 41: one newline on row
    // 40 scrolls in the row it needs.
    if (promptRow > rows_) {
        sequence::AppendMove(out_, rows_, 1);
        for (int i = rows_; i < promptRow; ++i)
            out_ += "\r\n";
    } else {
        sequence::AppendMove(out_, std::max(promptRow, 1), 1);
    }
    out_ += sequence::autowrapOn;
    out_ += sequence::cursorShown;
    if (titleKept_)
        out_ += sequence::restoreTitle;
    titleKept_ = false;
}

void TerminalWriter::Suspend() {
    sequence::AppendGiveBack(out_);
    if (titleKept_)
        out_ += sequence::restoreTitle;
    titleKept_ = false;
}

void TerminalWriter::Resume() {
    out_ += sequence::autowrapOff;
}

std::string TerminalWriter::LeaveSequence(const ScreenBuffer& screen) const {
    std::string leave;
    sequence::AppendGiveBack(leave);
    if (titleKept_)
        leave += sequence::restoreTitle;
    int promptRow = PromptRow(screen) + shift_;
    sequence::AppendMove(leave, std::clamp(promptRow, 1, rows_), 1);
    if (promptRow > rows_)
        leave += "\r\n";
    return leave;
}

void TerminalWriter::Send() {
    if (out_.empty())
        return;
    WriteAll(1, out_);
    out_.clear();
}

// The old characters stay but no longer count, and drawAll_ has DrawChanges send even the pristine
// cells it would otherwise leave alone.
void TerminalWriter::ForgetShadow() {
    for (ShadowCell& cell : shadow_)
        cell.known = false;
    drawAll_ = true;
}

// Moves the terminal's rows as the buffer moved the window's, when the
// window is as wide as the screen.
void TerminalWriter::ApplyScroll(const ScrollRecord& scroll) {
    if (scroll.left != 0 || scroll.right != screenColumns - 1)
        return;
    // Clipped to the rows in view: buffer rows 0 to 24 with shift_ -5 on 20 rows become terminal
    // rows 1 to 20, which are shadow rows 5 to 24 below.
    int top = std::max(scroll.top + 1 + shift_, 1);
    int bottom = std::min(scroll.bottom + 1 + shift_, rows_);
    if (bottom - top < 1)
        return;
    // A terminal may fill the row scrolled in with the current background, and the shadow is about
    // to record that row as 0x07.
    out_ += sequence::plainColours;
    attribute_ = 0x07;
    bool wholeTerminal = top == 1 && bottom == rows_;
    if (!wholeTerminal)
        sequence::AppendScrollRegion(out_, top, bottom);
    if (scroll.up) {
        sequence::AppendMove(out_, bottom, 1);
        out_ += '\n';
    } else {
        sequence::AppendMove(out_, top, 1);
        out_ += sequence::reverseIndex;
    }
    if (!wholeTerminal)
        out_ += sequence::wholeScrollRegion;
    cursorRow_ = -1;
    // The same move in the shadow, by the buffer's rows.
    int first = top - 1 - shift_, last = bottom - 1 - shift_;
    for (int column = 0; column < screenColumns; ++column) {
        // The copying order reads each row before it is overwritten.
        if (scroll.up) {
            for (int row = first; row < last; ++row)
                shadow_[CellIndex(column, row)] = shadow_[CellIndex(column, row + 1)];
            shadow_[CellIndex(column, last)] = ShadowCell{' ', 0x07, true};
        } else {
            for (int row = last; row > first; --row)
                shadow_[CellIndex(column, row)] = shadow_[CellIndex(column, row - 1)];
            shadow_[CellIndex(column, first)] = ShadowCell{' ', 0x07, true};
        }
    }
}

// A terminal of fewer than 25 rows shows the rows around the cursor.
void TerminalWriter::FollowCursor(const ScreenBuffer& screen) {
    int row = screen.y + 1 + shift_;
    // The smallest move that shows the cursor: on 20 rows with shift_ 0, buffer row 23 gives 0 +
    // 20 - 23 = -3 and lands on row 20.
    int shift = row < 1 ? shift_ + 1 - row : row > rows_ ? shift_ + rows_ - row : shift_;
    if (shift == shift_)
        return;
    shift_ = shift;
    ForgetShadow();
}

void TerminalWriter::DrawChanges(const ScreenBuffer& screen) {
    bool hidden = false;
    int width = std::min(columns_, screenColumns);
    for (int row = 0; row < screenRows; ++row) {
        int terminalRow = row + 1 + shift_;
        if (terminalRow < 1 || terminalRow > rows_)
            continue;
        for (int column = 0; column < width; ++column) {
            int index = CellIndex(column, row);
            ShadowCell& shown = shadow_[index];
            std::uint8_t c = CharAt(screen, column, row);
            std::uint8_t a = AttributeAt(screen, column, row);
            // What the terminal showed here before the program began stays until the cell is used.
            if (!drawAll_ && !shown.known && screen.pristine[index])
                continue;
            if (shown.known && shown.character == c && shown.attribute == a)
                continue;
            if (!hidden) {
                out_ += sequence::cursorHidden;
                hidden = true;
            }
            if (cursorRow_ != terminalRow || cursorColumn_ != column + 1)
                sequence::AppendMove(out_, terminalRow, column + 1);
            if (attribute_ != a) {
                AppendAttributeSgr(out_, a);
                attribute_ = a;
            }
            AppendUtf8(out_, Cp850Glyph(c));
            shown = ShadowCell{c, a, true};
            cursorRow_ = terminalRow;
            cursorColumn_ = column + 2;
            // The last column keeps the cursor; a soft hyphen may take
            // no room at all.
            if (column + 1 == columns_ || c == 0xF0)
                cursorRow_ = -1;
        }
        // Drawn afresh: nothing old stays right of the screen.
        if (drawAll_ && columns_ > screenColumns) {
            sequence::AppendMove(out_, terminalRow, screenColumns + 1);
            out_ += sequence::plainColours;
            out_ += sequence::eraseToLineEnd;
            attribute_ = 0x07;
            cursorRow_ = -1;
        }
    }
    drawAll_ = false;
    if (hidden)
        out_ += sequence::cursorShown;
}

void TerminalWriter::PlaceCursor(const ScreenBuffer& screen) {
    int row = std::clamp(screen.y + 1 + shift_, 1, rows_);
    int column = std::clamp(screen.x + 1, 1, columns_);
    if (row != cursorRow_ || column != cursorColumn_) {
        sequence::AppendMove(out_, row, column);
        cursorRow_ = row;
        cursorColumn_ = column;
    }
}

// The buffer's row (1-based) where the shell's prompt goes at the end:
// below the last row the program left something on, and not above the
// cursor's row (below it when the cursor is not at its start).
int TerminalWriter::PromptRow(const ScreenBuffer& screen) const {
    // Counted from 1, and 0 when all is blank. With text down to row 3 and the cursor on row 4,
    // the prompt goes on row 4 if the cursor is in the first column, else on row 5. A full screen
    // gives row 26.
    int lastUsed = 0;
    for (int row = 0; row < screenRows; ++row)
        for (int column = 0; column < screenColumns; ++column)
            if (!BlankCell(screen, column, row))
                lastUsed = row + 1;
    int cursorRow = screen.y + 1 + (screen.x > 0 ? 1 : 0);
    return std::max(lastUsed + 1, cursorRow);
}

} // namespace platform::host
