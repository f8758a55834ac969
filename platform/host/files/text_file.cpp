// DOS text files through the file services: lines read with DOS's rules,
// lines written with CR LF.
#include "platform/text_file.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint32_t textChunk = 65536;
// Written text goes out in blocks of this size, so that a full disk shows at
// the line that meets it, give or take a block.
constexpr std::size_t writeBlock = 4096;
constexpr char ctrlZ = '\x1A';

// Reads the next chunk when the buffer is spent; Ctrl-Z ends the text.
DosError Refill(TextFile& text) {
    if (text.pos < text.buffer.size() || text.atEnd)
        return dosOk;
    text.buffer.resize(textChunk);
    text.pos = 0;
    std::uint32_t got = 0;
    DosError error = ReadFile(text.file, text.buffer.data(), textChunk, got);
    text.buffer.resize(error == dosOk ? got : 0);
    if (error != dosOk)
        return error;
    std::size_t stop = text.buffer.find(ctrlZ);
    if (stop != std::string::npos) {
        text.buffer.resize(stop);
        text.atEnd = true;
    }
    if (got == 0)
        text.atEnd = true;
    return dosOk;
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
    DosError error = Refill(text);
    if (error != dosOk)
        return error;
    atEnd = text.pos >= text.buffer.size() && text.atEnd;
    return dosOk;
}

DosError ReadTextLine(TextFile& text, std::string& line, bool& got) {
    line.clear();
    got = false;
    bool atEnd = true;
    DosError error = TextAtEnd(text, atEnd);
    if (error != dosOk || atEnd)
        return error;
    got = true;
    // The line runs to the next CR, perhaps over several chunks; what passes
    // the 255 characters is skipped.
    for (;;) {
        error = Refill(text);
        if (error != dosOk)
            return error;
        if (text.pos >= text.buffer.size())
            return dosOk; // the last line, without CR
        std::size_t end = text.buffer.find('\r', text.pos);
        std::size_t stop = end == std::string::npos ? text.buffer.size() : end;
        std::size_t room = maxTextLine - line.size();
        line.append(text.buffer, text.pos, std::min(room, stop - text.pos));
        text.pos = stop;
        if (end != std::string::npos) {
            ++text.pos;
            break;
        }
    }
    // CR LF: the LF belongs to the line end.
    error = Refill(text);
    if (error != dosOk)
        return error;
    if (text.pos < text.buffer.size() && text.buffer[text.pos] == '\n')
        ++text.pos;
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
    text.pos = 0;
    text.atEnd = false;
    text.writing = false;
    return error != dosOk ? error : closeError;
}

} // namespace platform
