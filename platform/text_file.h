// Text files: read line by line, written through a buffer.
//
// Reading: a DOS text, whose first line end is a CR, has its lines ended by
// CR or CR LF, and a lone LF in it is an ordinary character. A text whose
// first line end is a lone LF (a text made on Linux) has its lines ended by
// LF, and a CR right before the LF belongs to the line end; a CR elsewhere
// is an ordinary character. The first line end is looked for in the first
// block read (the first 128 KiB); a text without one there is a DOS text.
// In both, Ctrl-Z ends the text, a last line without line end is a line, and
// a line is cut at the longest line asked for (255 characters unless the
// opener asks otherwise) with the rest of it skipped.
// Writing: WriteLine ends the line with CR LF; bytes are written as they are.
#pragma once

#include "platform/dos_files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t maxTextLine = 255;
// The longest line for a reader that keeps every line whole.
inline constexpr std::size_t wholeTextLines = static_cast<std::size_t>(-1);

// How the lines of a text end, decided at its first block.
enum class TextLineEnds : std::uint8_t { undecided, dos, lf };

// A place where a line of a text begins, as the counting pass found it: the
// reader can start again from there.
struct TextMark {
    std::uint32_t offset = 0;       // in the file
    std::uint64_t piecesBefore = 0; // the pieces of the lines before it
    bool lfPending = false;         // DOS text: an LF at offset still ends the line before
};

// The marks of a counting pass: one where each block read ends (at the line
// open there), at most maxTextMarks of them; when that many are made, every
// second is dropped and marks are made half as often.
inline constexpr std::size_t maxTextMarks = 4096;
struct TextMarks {
    std::vector<TextMark> marks;
    std::uint32_t blocksPerMark = 1;
};

// What a text file keeps between calls; only the text file procedures look
// inside it.
struct TextFileState {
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
    TextLineEnds lineEnds = TextLineEnds::undecided;
    std::size_t maxLine = maxTextLine;
    std::uint32_t chunk = 0;       // the bytes read at a time, sized to the file at open
    std::size_t blockBytes = 0;    // reading: the part of buffer the blocks use
    std::uint64_t blockOffset = 0; // where in the file the block read begins
    std::size_t blockStart = 0;    // and where in the buffer
};

// An open text, owned by one object: it moves but is not copied. When it
// goes, a text being written has its buffer written out and is closed, the
// error dropped; CloseTextFile closes it first where the error matters.
class TextFile {
  public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    TextFile(TextFile&& other) noexcept = default;
    TextFile& operator=(TextFile&& other) noexcept;
    ~TextFile();

    bool IsOpen() const { return state_.file.slot >= 0; }
    // The bytes the text holds in its buffer now (reading: the part of it
    // its blocks use).
    std::size_t BufferedBytes() const {
        return state_.writing ? state_.buffer.size() : state_.blockBytes;
    }

  private:
    friend struct TextFileAccess;
    TextFileState state_;
};

// Opens a text for reading; its lines are cut at maxLine characters
// (wholeTextLines: never).
DosError OpenTextRead(const std::string& path, TextFile& text, std::size_t maxLine = maxTextLine);
// The line end of the text's own kind, as a writer that keeps it writes it:
// LF for an LF text, CR LF for a DOS text (known once a line has been read).
std::string_view TextLineEnd(const TextFile& text);
// True when no line is left (the Eof of a Pascal text file).
DosError TextAtEnd(TextFile& text, bool& atEnd);
// Reads the next line into line (without its line end). At the end of the
// text line is empty and got false.
DosError ReadTextLine(TextFile& text, std::string& line, bool& got);
// The same without a copy: line shows the line in the file's buffer, valid
// until the next call on text.
DosError ReadTextLine(TextFile& text, std::string_view& line, bool& got);
// Reads the rest of the text and counts its lines, and the pieces of width
// characters they make after the cut at the longest line (a line of at most
// width characters, an empty one too, is one piece). The text is scanned a
// block at a time, without a look at each line's bytes. marks, when given,
// gets a mark at the end of each block (see TextMarks).
DosError CountTextPieces(TextFile& text, std::size_t width, std::uint64_t& lines,
                         std::uint64_t& pieces, TextMarks* marks = nullptr);
// Goes on reading from a mark of a counting pass of the same text.
DosError SeekTextMark(TextFile& text, const TextMark& mark);
// Reads on past whole lines while the pieces of width characters they make
// (as CountTextPieces counts them) fit in pieces, taking theirs from it:
// lines gets the lines passed. It stops before a line of more pieces than
// are left, at the end of the text, and before a line that runs over the
// end of the block read (ReadTextLine reads that one). The lines are those
// ReadTextLine would give, found a block at a time. With views, each line
// passed is also shown there (room for pieces of them is needed), valid
// until the next call on text; it then stops at the end of the block too.
DosError ReadTextPieces(TextFile& text, std::size_t width, std::uint64_t& pieces,
                        std::uint64_t& lines, std::string_view* views = nullptr);

// Creates (or empties) a text file for writing.
DosError CreateTextWrite(const std::string& path, TextFile& text);
DosError WriteText(TextFile& text, std::string_view bytes);
DosError WriteTextLine(TextFile& text, std::string_view bytes);
// Writes out what is buffered and closes; also closes a file opened for reading.
DosError CloseTextFile(TextFile& text);

} // namespace platform
