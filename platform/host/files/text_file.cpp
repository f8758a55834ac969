// DOS text files through the file services: lines read with DOS's rules,
// lines written with CR LF.
#include "platform/text_file.h"

#include "platform/host/files/line_scan.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

using host::carriageReturn;
using host::lineFeed;
using host::scanWidth;

// The text is read a block of this size at a time.
constexpr std::uint32_t textChunk = 128 * 1024;
// A block is read to a place of the buffer aligned to this: the host copies
// into aligned memory several times faster.
constexpr std::size_t readAlignment = 64;
// Written text goes out in blocks of this size, so that a full disk shows at
// the line that meets it, give or take a block.
constexpr std::size_t writeBlock = 4096;
constexpr char ctrlZ = '\x1A';

// Reads the next block when the buffer is spent; Ctrl-Z ends the text.
DosError Refill(TextFile& text) {
    if (text.pos < text.end || text.atEnd)
        return dosOk;
    if (text.buffer.size() != readAlignment + textChunk + scanWidth)
        text.buffer.assign(readAlignment + textChunk + scanWidth, '\0');
    const auto address = reinterpret_cast<std::uintptr_t>(text.buffer.data());
    const std::size_t start = (readAlignment - address % readAlignment) % readAlignment;
    text.pos = start;
    text.end = start;
    std::uint32_t got = 0;
    DosError error = ReadFile(text.file, text.buffer.data() + start, textChunk, got);
    if (error != dosOk)
        return error;
    text.end = start + got;
    if (const void* stop = std::memchr(text.buffer.data() + start, ctrlZ, got)) {
        text.end = static_cast<std::size_t>(static_cast<const char*>(stop) - text.buffer.data());
        text.atEnd = true;
    }
    if (got == 0)
        text.atEnd = true;
    return dosOk;
}

// Refills, and takes the LF that belongs to a CR at the end of the block
// before.
DosError Ready(TextFile& text) {
    DosError error = Refill(text);
    if (error != dosOk || !text.lfPending)
        return error;
    text.lfPending = false;
    if (text.pos < text.end && text.buffer[text.pos] == lineFeed)
        ++text.pos;
    return Refill(text);
}

// After the CR of a line at pos - 1: CR LF, the LF belongs to the line end.
void TakeLf(TextFile& text) {
    if (text.pos >= text.end)
        text.lfPending = true;
    else if (text.buffer[text.pos] == lineFeed)
        ++text.pos;
}

DosError Flush(TextFile& text) {
    if (text.buffer.empty())
        return dosOk;
    DosError error =
        WriteFile(text.file, text.buffer.data(), static_cast<std::uint32_t>(text.buffer.size()));
    text.buffer.clear();
    return error;
}

} // namespace

DosError OpenTextRead(const std::string& path, TextFile& text) {
    text = TextFile{};
    return OpenFile(path, OpenMode::readOnly, text.file);
}

DosError TextAtEnd(TextFile& text, bool& atEnd) {
    atEnd = true;
    if (text.writing)
        return dosOk;
    DosError error = Ready(text);
    if (error != dosOk)
        return error;
    atEnd = text.pos >= text.end && text.atEnd;
    return dosOk;
}

DosError ReadTextLine(TextFile& text, std::string_view& line, bool& got) {
    line = {};
    got = false;
    bool atEnd = true;
    DosError error = TextAtEnd(text, atEnd);
    if (error != dosOk || atEnd)
        return error;
    got = true;
    const char* start = text.buffer.data() + text.pos;
    const std::size_t left = text.end - text.pos;
    if (const void* found = std::memchr(start, carriageReturn, left)) {
        // The whole line is in the block.
        const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
        line = std::string_view(start, std::min(length, maxTextLine));
        text.pos += length + 1;
        TakeLf(text);
        return dosOk;
    }
    // The line runs over the end of the block; what passes the 255
    // characters is skipped.
    text.line.assign(start, std::min(left, maxTextLine));
    text.pos = text.end;
    for (;;) {
        error = Refill(text);
        if (error != dosOk)
            return error;
        if (text.pos >= text.end)
            break; // the last line, without CR
        start = text.buffer.data() + text.pos;
        const void* found = std::memchr(start, carriageReturn, text.end - text.pos);
        const std::size_t stop =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.buffer.data())
                  : text.end;
        const std::size_t room = maxTextLine - text.line.size();
        text.line.append(start, std::min(room, stop - text.pos));
        text.pos = stop;
        if (found) {
            ++text.pos;
            TakeLf(text);
            break;
        }
    }
    line = text.line;
    return dosOk;
}

DosError ReadTextLine(TextFile& text, std::string& line, bool& got) {
    std::string_view view;
    DosError error = ReadTextLine(text, view, got);
    line.assign(view);
    return error;
}

DosError CountTextPieces(TextFile& text, std::size_t width, std::uint64_t& lines,
                         std::uint64_t& pieces) {
    lines = 0;
    pieces = 0;
    host::PieceCount count;
    const bool wide = host::WideScanAvailable();
    for (;;) {
        DosError error = Ready(text);
        if (error != dosOk)
            return error;
        if (text.pos >= text.end)
            break;
        text.lfPending =
            host::CountLines(text.buffer.data(), text.pos, text.end, width, count, wide);
        text.pos = text.end;
    }
    host::CountOpenLine(width, count);
    lines = count.lines;
    pieces = count.pieces;
    return dosOk;
}

DosError CreateTextWrite(const std::string& path, TextFile& text) {
    text = TextFile{};
    text.writing = true;
    return CreateFile(path, text.file);
}

DosError WriteText(TextFile& text, std::string_view bytes) {
    if (!text.writing)
        return dosAccessDenied;
    text.buffer.append(bytes);
    if (text.buffer.size() >= writeBlock)
        return Flush(text);
    return dosOk;
}

DosError WriteTextLine(TextFile& text, std::string_view bytes) {
    DosError error = WriteText(text, bytes);
    if (error != dosOk)
        return error;
    return WriteText(text, "\r\n");
}

DosError CloseTextFile(TextFile& text) {
    DosError error = text.writing ? Flush(text) : dosOk;
    DosError closeError = CloseFile(text.file);
    text.buffer.clear();
    text.line.clear();
    text.pos = 0;
    text.end = 0;
    text.atEnd = false;
    text.writing = false;
    text.lfPending = false;
    return error != dosOk ? error : closeError;
}

} // namespace platform
