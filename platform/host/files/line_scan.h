// The counting pass over a block of text: its lines and the pieces of a
// width they make after the cut at the longest line, found 64 bytes at a
// time: with SSE2 on every x86-64 (plain C++ elsewhere), with AVX2 where the
// processor has it. In a DOS text a CR ends a line (an LF right after the CR
// belongs to the line end); in an LF text an LF ends a line (a CR right
// before the LF belongs to the line end).
#pragma once

#include "platform/text_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::host {

// The scan reads 64 bytes at a time, up to this much past the end of the text.
inline constexpr std::size_t scanWidth = 64;

// The bytes of a line end, and the end of a text.
inline constexpr char carriageReturn = '\r';
inline constexpr char lineFeed = '\n';
inline constexpr char ctrlZ = '\x1A';

struct PieceCount {
    // The rules of the text: its line ends, and the longest line kept.
    bool lfLines = false;
    std::size_t maxLine = maxTextLine;
    std::uint64_t lines = 0;
    std::uint64_t pieces = 0;
    std::size_t carried = 0; // characters of the line still open
    bool carriedCr = false;  // LF text: the line still open ends with a CR
};

// True when this processor has what the wide scan needs.
bool WideScanAvailable();
// Counts the lines that end in data[from, end) into count; the characters of
// a line still open at the end go to count.carried for the next block. The
// buffer must hold scanWidth + 1 bytes more after end. True when the block
// ends with the CR of a line end, so that an LF first in the next block
// belongs to it (never in an LF text). wide: the AVX2 scan (only where WideScanAvailable()).
// A Ctrl-Z ends the text: nothing after it is counted, and ctrlZAt (when
// given) gets its place, or end when the block has none.
bool CountLines(const char* data, std::size_t from, std::size_t end, std::size_t width,
                PieceCount& count, bool wide, std::size_t* ctrlZAt = nullptr);
// At the end of the text: the line still open, if any, counts.
void CountOpenLine(std::size_t width, PieceCount& count);

// Lines taken one after the other while their pieces fit in what is left.
struct LineTake {
    // The rules of the text and the width of a piece.
    bool lfLines = false;
    std::size_t maxLine = maxTextLine;
    std::size_t width = 0;
    std::uint64_t pieces = 0;          // left to take
    std::uint64_t lines = 0;           // taken
    std::string_view* views = nullptr; // when given, each line taken (cut at maxLine)
    bool lfPending = false;            // the last line taken ended with the block's last byte, a CR
};
// Takes the lines that begin at from and end in data[from, end), one after
// the other, while their pieces fit in take.pieces; stops before a line of
// more pieces, or one without its line end in the block. Gives where the
// next line begins. The buffer must hold scanWidth + 1 bytes more after
// end; there is no Ctrl-Z in the block.
std::size_t TakeLines(const char* data, std::size_t from, std::size_t end, LineTake& take,
                      bool wide);

} // namespace platform::host
