// DOS text files: read line by line, written through a buffer.
//
// Reading: CR or CR LF ends a line, a lone LF is an ordinary character,
// Ctrl-Z ends the text, a last line without CR is a line, and a line is cut
// at 255 characters with the rest of it skipped.
// Writing: WriteLine ends the line with CR LF; bytes are written as they are.
#pragma once

#include "platform/dos_files.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t maxTextLine = 255;

struct TextFile {
    FileHandle file;
    // Reading: the block read ahead, its text in [pos, end) (cut at a Ctrl-Z).
    // Writing: the bytes waiting to be written.
    std::string buffer;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool atEnd = false; // Ctrl-Z or the physical end has been reached
    bool writing = false;
    bool lfPending = false; // a line ended with the block's last byte, a CR
    std::string line;       // a line that runs over the end of a block
};

DosError OpenTextRead(const std::string& path, TextFile& text);
// True when no line is left (the Eof of a Pascal text file).
DosError TextAtEnd(TextFile& text, bool& atEnd);
// Reads the next line into line (without its line end). At the end of the
// text line is empty and got false.
DosError ReadTextLine(TextFile& text, std::string& line, bool& got);
// The same without a copy: line shows the line in the file's buffer, valid
// until the next call on text.
DosError ReadTextLine(TextFile& text, std::string_view& line, bool& got);
// Reads the rest of the text and counts its lines, and the pieces of width
// characters they make after the 255-character cut (a line of at most width
// characters, an empty one too, is one piece). The text is scanned a block
// at a time, without a look at each line's bytes.
DosError CountTextPieces(TextFile& text, std::size_t width, std::uint64_t& lines,
                         std::uint64_t& pieces);

// Creates (or empties) a text file for writing.
DosError CreateTextWrite(const std::string& path, TextFile& text);
DosError WriteText(TextFile& text, std::string_view bytes);
DosError WriteTextLine(TextFile& text, std::string_view bytes);
// Writes out what is buffered and closes; also closes a file opened for reading.
DosError CloseTextFile(TextFile& text);

} // namespace platform
