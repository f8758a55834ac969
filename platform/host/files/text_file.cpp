// Text files through the file services: lines read with DOS's rules or, for
// a text whose first line end is a lone LF, with Linux's; lines written with
// CR LF.
#include "platform/text_file.h"

#include "platform/host/files/line_scan.h"
#include "platform/host/files/open_files.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

using host::carriageReturn;
using host::ctrlZ;
using host::lineFeed;
using host::scanWidth;

// The text is read a block of this size at a time (a smaller file in one
// block of its own size, so that a short text takes a short buffer).
constexpr std::uint32_t textChunk = 128 * 1024;
constexpr std::uint32_t smallestChunk = 4096;
// A block is read to a place of the buffer aligned to this: the host copies
// into aligned memory several times faster.
constexpr std::size_t readAlignment = 64;
// Written text goes out in blocks of this size, so that a full disk shows at
// the line that meets it, give or take a block.
constexpr std::size_t writeBlock = 4096;

// The read buffer of the text closed last, kept for the next text read: an
// open then neither allocates nor clears a buffer the size of a block.
thread_local std::string spareBuffer;

// Gives the text a read buffer of at least size bytes, the spare one when it
// is large enough. A buffer only grows: the bytes it has are never cleared
// again.
void SizeBuffer(std::string& buffer, std::size_t size) {
    if (buffer.size() < size && spareBuffer.size() >= size)
        buffer.swap(spareBuffer);
    if (buffer.size() < size)
        buffer.resize(size);
}

// Keeps a closed text's read buffer as the spare when it is the larger one.
void KeepBuffer(std::string& buffer) {
    if (buffer.size() > spareBuffer.size())
        buffer.swap(spareBuffer);
    buffer.clear();
}

// The first block decides how the text's lines end: by its first line end,
// a lone LF for an LF text; a CR, or no line end at all, for a DOS text.
void DecideLineEnds(TextFileState& text) {
    const char* data = text.buffer.data() + text.pos;
    const std::size_t size = text.end - text.pos;
    const void* cr = std::memchr(data, carriageReturn, size);
    const std::size_t crAt =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : size;
    const void* lf = std::memchr(data, lineFeed, crAt);
    text.lineEnds = lf ? TextLineEnds::lf : TextLineEnds::dos;
}

// The bytes read at a time: the file's size rounded up, at most textChunk.
DosError SizeChunk(TextFileState& text) {
    std::uint32_t size = 0;
    DosError error = FileSize(text.file, size);
    if (error != dosOk)
        return error;
    const std::uint64_t rounded =
        std::uint64_t{size} / smallestChunk * smallestChunk + smallestChunk;
    text.chunk = static_cast<std::uint32_t>(std::min<std::uint64_t>(textChunk, rounded));
    return dosOk;
}

// Reads the next block when the buffer is spent; Ctrl-Z ends the text. The
// counting pass looks for the Ctrl-Z itself as it scans (findCtrlZ false),
// after the first block, which is looked at here to decide the line ends.
DosError Refill(TextFileState& text, bool findCtrlZ = true) {
    if (text.pos < text.end || text.atEnd)
        return dosOk;
    if (text.chunk == 0) {
        DosError error = SizeChunk(text);
        if (error != dosOk)
            return error;
    }
    if (text.blockBytes == 0) {
        text.blockBytes = readAlignment + text.chunk + scanWidth;
        SizeBuffer(text.buffer, text.blockBytes);
    }
    const auto address = reinterpret_cast<std::uintptr_t>(text.buffer.data());
    const std::size_t start = (readAlignment - address % readAlignment) % readAlignment;
    text.blockOffset += text.end - text.blockStart;
    text.blockStart = start;
    text.pos = start;
    text.end = start;
    std::uint32_t got = 0;
    DosError error = ReadFile(text.file, text.buffer.data() + start, text.chunk, got);
    if (error != dosOk)
        return error;
    text.end = start + got;
    const bool first = text.lineEnds == TextLineEnds::undecided;
    if (findCtrlZ || first) {
        if (const void* stop = std::memchr(text.buffer.data() + start, ctrlZ, got)) {
            text.end =
                static_cast<std::size_t>(static_cast<const char*>(stop) - text.buffer.data());
            text.atEnd = true;
        }
    }
    if (got == 0)
        text.atEnd = true;
    if (first)
        DecideLineEnds(text);
    return dosOk;
}

// Refills, and takes the LF that belongs to a CR at the end of the block
// before.
DosError Ready(TextFileState& text, bool findCtrlZ = true) {
    DosError error = Refill(text, findCtrlZ);
    if (error != dosOk || !text.lfPending)
        return error;
    text.lfPending = false;
    if (text.pos < text.end && text.buffer[text.pos] == lineFeed)
        ++text.pos;
    return Refill(text, findCtrlZ);
}

// After the line end of a line at pos - 1: in a DOS text, the LF of a CR LF
// belongs to the line end.
void TakeLf(TextFileState& text) {
    if (text.lineEnds == TextLineEnds::lf)
        return;
    if (text.pos >= text.end)
        text.lfPending = true;
    else if (text.buffer[text.pos] == lineFeed)
        ++text.pos;
}

char LineEndByte(const TextFileState& text) {
    return text.lineEnds == TextLineEnds::lf ? lineFeed : carriageReturn;
}

// The characters of a line of length bytes ended by its line end, whose last
// byte is last: in an LF text a CR before the LF is not one of them.
std::size_t WithoutCr(const TextFileState& text, std::size_t length, char last) {
    return text.lineEnds == TextLineEnds::lf && length > 0 && last == carriageReturn ? length - 1
                                                                                     : length;
}

DosError Flush(TextFileState& text) {
    if (text.buffer.empty())
        return dosOk;
    DosError error =
        WriteFile(text.file, text.buffer.data(), static_cast<std::uint32_t>(text.buffer.size()));
    text.buffer.clear();
    return error;
}

} // namespace

struct TextFileAccess {
    static TextFileState& Of(TextFile& text) { return text.state_; }
    static const TextFileState& Of(const TextFile& text) { return text.state_; }
};

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        if (IsOpen())
            host::KeepDroppedCloseError(CloseTextFile(*this));
        state_ = std::move(other.state_);
    }
    return *this;
}

TextFile::~TextFile() {
    if (IsOpen())
        host::KeepDroppedCloseError(CloseTextFile(*this));
}

DosError OpenTextRead(const std::string& path, TextFile& textFile, std::size_t maxLine) {
    textFile = TextFile{};
    TextFileState& text = TextFileAccess::Of(textFile);
    text.maxLine = maxLine;
    return OpenFile(path, OpenMode::readOnly, text.file);
}

std::string_view TextLineEnd(const TextFile& textFile) {
    const TextFileState& text = TextFileAccess::Of(textFile);
    return text.lineEnds == TextLineEnds::lf ? "\n" : "\r\n";
}

DosError TextAtEnd(TextFile& textFile, bool& atEnd) {
    TextFileState& text = TextFileAccess::Of(textFile);
    atEnd = true;
    if (text.writing)
        return dosOk;
    if (text.pos < text.end && !text.lfPending) {
        atEnd = false; // the next line begins in the block
        return dosOk;
    }
    DosError error = Ready(text);
    if (error != dosOk)
        return error;
    atEnd = text.pos >= text.end && text.atEnd;
    return dosOk;
}

DosError ReadTextLine(TextFile& textFile, std::string_view& line, bool& got) {
    TextFileState& text = TextFileAccess::Of(textFile);
    line = {};
    got = false;
    bool atEnd = true;
    DosError error = TextAtEnd(textFile, atEnd);
    if (error != dosOk || atEnd)
        return error;
    got = true;
    const char endByte = LineEndByte(text);
    const char* start = text.buffer.data() + text.pos;
    const std::size_t left = text.end - text.pos;
    if (const void* found = std::memchr(start, endByte, left)) {
        // The whole line is in the block.
        const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
        const std::size_t kept = WithoutCr(text, length, length > 0 ? start[length - 1] : '\0');
        line = std::string_view(start, std::min(kept, text.maxLine));
        text.pos += length + 1;
        TakeLf(text);
        return dosOk;
    }
    // The line runs over the end of the block; what passes the longest line
    // is skipped.
    text.line.assign(start, std::min(left, text.maxLine));
    std::size_t length = left;
    char last = start[left - 1];
    text.pos = text.end;
    for (;;) {
        error = Refill(text);
        if (error != dosOk)
            return error;
        if (text.pos >= text.end) {
            // The last line, without line end: a CR last in it is kept.
            line = text.line;
            return dosOk;
        }
        start = text.buffer.data() + text.pos;
        const void* found = std::memchr(start, endByte, text.end - text.pos);
        const std::size_t stop =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.buffer.data())
                  : text.end;
        const std::size_t room = text.maxLine - text.line.size();
        text.line.append(start, std::min(room, stop - text.pos));
        if (stop > text.pos) {
            length += stop - text.pos;
            last = text.buffer[stop - 1];
        }
        text.pos = stop;
        if (found) {
            ++text.pos;
            TakeLf(text);
            break;
        }
    }
    text.line.resize(std::min(text.line.size(), WithoutCr(text, length, last)));
    line = text.line;
    return dosOk;
}

DosError ReadTextLine(TextFile& textFile, std::string& line, bool& got) {
    std::string_view view;
    DosError error = ReadTextLine(textFile, view, got);
    line.assign(view);
    return error;
}

namespace {

// A mark at the line open where the block just counted ends.
void MarkBlockEnd(const TextFileState& text, const host::PieceCount& count, bool lfPending,
                  std::uint64_t& blocks, TextMarks& marks) {
    if (++blocks % marks.blocksPerMark != 0)
        return;
    const std::uint64_t lineOffset =
        text.blockOffset + (text.end - text.blockStart) - count.carried;
    if (lineOffset > 0xFFFFFFFFu)
        return; // past what a DOS file position holds
    const TextMark mark{static_cast<std::uint32_t>(lineOffset), count.pieces,
                        count.carried == 0 && lfPending};
    if (!marks.marks.empty() && marks.marks.back().offset == mark.offset)
        return; // still the same line
    if (marks.marks.size() == maxTextMarks) {
        std::size_t kept = 0;
        for (std::size_t k = 1; k < marks.marks.size(); k += 2)
            marks.marks[kept++] = marks.marks[k];
        marks.marks.resize(kept);
        marks.blocksPerMark *= 2;
    }
    marks.marks.push_back(mark);
}

} // namespace

DosError CountTextPieces(TextFile& textFile, std::size_t width, std::uint64_t& lines,
                         std::uint64_t& pieces, TextMarks* marks) {
    TextFileState& text = TextFileAccess::Of(textFile);
    lines = 0;
    pieces = 0;
    host::PieceCount count;
    count.maxLine = text.maxLine;
    const bool wide = host::WideScanAvailable();
    std::uint64_t blocks = 0;
    for (;;) {
        DosError error = Ready(text, false);
        if (error != dosOk)
            return error;
        if (text.pos >= text.end)
            break;
        count.lfLines = text.lineEnds == TextLineEnds::lf;
        std::size_t stop = text.end;
        text.lfPending =
            host::CountLines(text.buffer.data(), text.pos, text.end, width, count, wide, &stop);
        if (stop < text.end) {
            text.end = stop;
            text.atEnd = true;
        }
        text.pos = text.end;
        if (marks)
            MarkBlockEnd(text, count, text.lfPending, blocks, *marks);
    }
    host::CountOpenLine(width, count);
    lines = count.lines;
    pieces = count.pieces;
    return dosOk;
}

DosError SeekTextMark(TextFile& textFile, const TextMark& mark) {
    TextFileState& text = TextFileAccess::Of(textFile);
    DosError error = SeekFile(text.file, mark.offset);
    if (error != dosOk)
        return error;
    text.pos = 0;
    text.end = 0;
    text.blockStart = 0;
    text.blockOffset = mark.offset;
    text.atEnd = false;
    text.lfPending = mark.lfPending;
    text.line.clear();
    return dosOk;
}

DosError ReadTextPieces(TextFile& textFile, std::size_t width, std::uint64_t& pieces,
                        std::uint64_t& lines, std::string_view* views) {
    TextFileState& text = TextFileAccess::Of(textFile);
    lines = 0;
    if (text.writing)
        return dosOk;
    const bool wide = host::WideScanAvailable();
    while (pieces > 0) {
        DosError error = Ready(text);
        if (error != dosOk || text.pos >= text.end)
            return error;
        host::LineTake take;
        take.lfLines = text.lineEnds == TextLineEnds::lf;
        take.maxLine = text.maxLine;
        take.width = width;
        take.pieces = pieces;
        take.views = views;
        text.pos = host::TakeLines(text.buffer.data(), text.pos, text.end, take, wide);
        text.lfPending = take.lfPending;
        lines += take.lines;
        pieces = take.pieces;
        // Stopped before a line, or, with views, at the end of the block: the
        // next block would take the place of the lines shown.
        if (text.pos < text.end || views)
            return dosOk;
    }
    return dosOk;
}

DosError CreateTextWrite(const std::string& path, TextFile& textFile) {
    textFile = TextFile{};
    TextFileState& text = TextFileAccess::Of(textFile);
    text.writing = true;
    return CreateFile(path, text.file);
}

DosError WriteText(TextFile& textFile, std::string_view bytes) {
    TextFileState& text = TextFileAccess::Of(textFile);
    if (!text.writing)
        return dosAccessDenied;
    text.buffer.append(bytes);
    if (text.buffer.size() >= writeBlock)
        return Flush(text);
    return dosOk;
}

DosError WriteTextLine(TextFile& textFile, std::string_view bytes) {
    DosError error = WriteText(textFile, bytes);
    if (error != dosOk)
        return error;
    return WriteText(textFile, "\r\n");
}

DosError CloseTextFile(TextFile& textFile) {
    TextFileState& text = TextFileAccess::Of(textFile);
    DosError error = text.writing ? Flush(text) : dosOk;
    DosError closeError = CloseFile(text.file);
    if (text.writing)
        text.buffer.clear();
    else
        KeepBuffer(text.buffer);
    text.line.clear();
    text.pos = 0;
    text.end = 0;
    text.atEnd = false;
    text.writing = false;
    text.lfPending = false;
    text.lineEnds = TextLineEnds::undecided;
    text.chunk = 0;
    text.blockBytes = 0;
    text.blockOffset = 0;
    text.blockStart = 0;
    return error != dosOk ? error : closeError;
}

} // namespace platform
