// The ECMA-48 sequences the console sends to a terminal, each written once.
#pragma once

#include <string>
#include <string_view>

namespace platform::host::sequence {

// The control sequence introducer.
inline constexpr std::string_view csi = "\x1B[";
// The terminal's own colours (SGR 0).
inline constexpr std::string_view plainColours = "\x1B[0m";
// Autowrap (DECAWM): off while a program runs, so that no cell written makes
// the terminal scroll on its own.
inline constexpr std::string_view autowrapOff = "\x1B[?7l";
inline constexpr std::string_view autowrapOn = "\x1B[?7h";
// The cursor hidden while cells are drawn, shown again afterwards (DECTCEM).
inline constexpr std::string_view cursorHidden = "\x1B[?25l";
inline constexpr std::string_view cursorShown = "\x1B[?25h";
// Asks where the cursor is (DSR 6); answered by ESC [ row ; column R.
inline constexpr std::string_view askCursorPosition = "\x1B[6n";
inline constexpr char cursorReportFinal = 'R';
// Erases from the cursor to the end of the line (EL 0).
inline constexpr std::string_view eraseToLineEnd = "\x1B[K";
// Moves the cursor up one row, scrolling down at the top (RI).
inline constexpr std::string_view reverseIndex = "\x1BM";
// The scroll region back to the whole terminal (DECSTBM without rows).
inline constexpr std::string_view wholeScrollRegion = "\x1B[r";

// The window's title kept on the terminal's title stack and given back from
// it (XTWINOPS 22 and 23; a terminal without the stack ignores both).
inline constexpr std::string_view saveTitle = "\x1B[22;0t";
inline constexpr std::string_view restoreTitle = "\x1B[23;0t";

// The window's title (OSC 2), UTF-8 without control characters.
inline void AppendTitle(std::string& out, std::string_view title) {
    out += "\x1B]2;";
    out += title;
    out += "\x1B\\";
}

// CSI first ; second final: a control sequence of two numbers.
inline void AppendNumberPair(std::string& out, int first, int second, char final) {
    out += csi;
    out += std::to_string(first);
    out += ';';
    out += std::to_string(second);
    out += final;
}

// The cursor to a row and column, 1-based (CUP).
inline void AppendMove(std::string& out, int row, int column) {
    AppendNumberPair(out, row, column, 'H');
}

// Scrolling limited to the rows top to bottom, 1-based (DECSTBM).
inline void AppendScrollRegion(std::string& out, int top, int bottom) {
    AppendNumberPair(out, top, bottom, 'r');
}

// The terminal as the shell had it: its own colours, autowrap, the cursor.
inline void AppendGiveBack(std::string& out) {
    out += plainColours;
    out += autowrapOn;
    out += cursorShown;
}

} // namespace platform::host::sequence
