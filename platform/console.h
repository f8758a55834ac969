// The 80 x 25 PC text screen.
//
// The screen is a buffer of cells (character byte, attribute byte). Output
// goes to a window (1-based screen columns and rows); cursor positions are
// relative to the window, as on a PC console. Writing interprets BEL (the
// bell, takes no cell), backspace, LF and CR; every other byte, 00h-1Fh
// included, takes a cell and shows the PC's glyph for it. Writing past the
// window's right edge wraps, past its bottom scrolls the window.
//
// The screen is drawn on the host terminal when standard input and output are
// terminals, and kept headless otherwise (see README: TIMBRALE_CONSOLE_LOG).
// The console's screen reader (on with a terminal; TIMBRALE_SCREEN_READER)
// speaks what is typed and written here as it shows, through the speech
// driver, without any call of the program's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;
inline constexpr int screenCellBytes = screenColumns * screenRows * 2;

using ScreenCells = std::array<std::uint8_t, screenCellBytes>;

// Output window in screen coordinates (1-based, inclusive). Invalid windows
// are ignored. The cursor moves to the window's top-left corner.
void SetWindow(int left, int top, int right, int bottom);
// The current output window, in screen coordinates (1-based, inclusive).
struct TextWindow {
    int left, top, right, bottom;
};
TextWindow CurrentWindow();
// Clears the window in the current attribute; cursor to its top-left corner.
void ClearScreen();
// Cursor position relative to the window, 1-based. Positions outside the
// window are ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();
// Clears from the cursor to the end of the window's row.
void ClearToEndOfLine();
// Inserts an empty line at the cursor's row, moving the rows below down
// inside the window; DeleteLine removes the cursor's row, moving them up.
void InsertLine();
void DeleteLine();

void SetTextAttribute(std::uint8_t attribute);
std::uint8_t TextAttribute();

// Writes bytes at the cursor.
void Write(std::string_view bytes);
void WriteChar(std::uint8_t byte);
// Writes bytes then a line end (CR LF).
void WriteLn(std::string_view bytes = {});
// Puts bytes into the cells of the cursor's row from the cursor on, each as
// its glyph: no byte acts (BEL, CR, LF and backspace take a cell too),
// nothing wraps or scrolls, and bytes past the window's right edge are left
// out. The cursor stays where it is.
void WriteGlyphs(std::string_view bytes);
// Sends what has changed to the terminal. Reading a key flushes too.
void FlushConsole();
// Writes BEL: the bell rings, no cell is taken.
void Beep();

// The BIOS video mode byte (3: 80 x 25 colour text).
std::uint8_t VideoMode();
// Direct access to the whole screen, to save and restore it.
void ReadScreen(ScreenCells& cells);
void WriteScreen(const ScreenCells& cells);
// One cell of the screen, screen coordinates 1-based.
std::uint8_t CellChar(int column, int row);
std::uint8_t CellAttribute(int column, int row);

// DOS line input at the cursor: printable keys are echoed, Backspace takes
// the last one back, an extended key is ignored, Return ends the line and
// moves to the start of the next line of the window (scrolling it at its
// bottom). Returns the line typed.
std::string ReadLine();

} // namespace platform
