// DOS text files through the file services: lines read with DOS's rules,
// lines written with CR LF.
#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr std::uint32_t textChunk = 128 * 1024;
// The scan for line ends looks at 64 bytes at a time and may look past the
// end of the text into this much room after the block.
constexpr std::size_t scanWidth = 64;
// A block is read to a place of the buffer aligned to this: the host copies
// into aligned memory several times faster.
constexpr std::size_t readAlignment = 64;
// Written text goes out in blocks of this size, so that a full disk shows at
// the line that meets it, give or take a block.
constexpr std::size_t writeBlock = 4096;
constexpr char ctrlZ = '\x1A';
constexpr char cr = '\r';
constexpr char lf = '\n';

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
    if (text.pos < text.end && text.buffer[text.pos] == lf)
        ++text.pos;
    return Refill(text);
}

// After the CR of a line at pos - 1: CR LF, the LF belongs to the line end.
void TakeLf(TextFile& text) {
    if (text.pos >= text.end)
        text.lfPending = true;
    else if (text.buffer[text.pos] == lf)
        ++text.pos;
}

// The bits of the CRs among the 64 bytes at data, byte 0 in bit 0.
std::uint64_t CrBits(const char* data) {
#if defined(__SSE2__)
    const __m128i crs = _mm_set1_epi8(cr);
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
        const auto found =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crs)));
        bits |= static_cast<std::uint64_t>(found) << (16 * k);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < scanWidth; ++k)
        bits |= static_cast<std::uint64_t>(data[k] == cr) << k;
    return bits;
#endif
}

// The CRs of a block, 64 bytes at a time: chunk is where the bits start,
// bits those of the CRs not yet taken.
struct CrScan {
    const char* data;
    std::size_t end;
    std::size_t chunk;
    std::uint64_t bits;
};

CrScan StartScan(const TextFile& text) {
    const std::size_t chunk = text.pos & ~(scanWidth - 1);
    const char* data = text.buffer.data();
    return {data, text.end, chunk,
            CrBits(data + chunk) & (~std::uint64_t{0} << (text.pos - chunk))};
}

// The place of the next CR, or end when the block has none left.
std::size_t NextCr(CrScan& scan) {
    while (scan.bits == 0) {
        scan.chunk += scanWidth;
        if (scan.chunk >= scan.end)
            return scan.end;
        scan.bits = CrBits(scan.data + scan.chunk);
    }
    const std::size_t at = scan.chunk + static_cast<std::size_t>(std::countr_zero(scan.bits));
    scan.bits &= scan.bits - 1;
    return at < scan.end ? at : scan.end;
}

// The lengths of the lines of the block from pos, 64 bytes at a time, while
// the room left for lengths holds a whole 64 bytes of lines. Most 64 bytes
// of text hold up to four line ends: those are taken without a branch that
// depends on where they are. Stops at the first line that runs over the end
// of the block, with pos at its beginning.
void ScanLines(TextFile& text, std::size_t& lineStart, std::uint8_t* lengths, std::size_t count,
               std::size_t& got) {
    const char* data = text.buffer.data();
    const std::size_t end = text.end;
    std::size_t chunk = text.pos & ~(scanWidth - 1);
    std::uint64_t from = ~std::uint64_t{0} << (text.pos - chunk);
    while (chunk < end && got + scanWidth <= count) {
        std::uint64_t bits = CrBits(data + chunk) & from;
        from = ~std::uint64_t{0};
        if (end - chunk < scanWidth)
            bits &= (std::uint64_t{1} << (end - chunk)) - 1;
        std::size_t start = lineStart;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(bits));
            lengths[got] = static_cast<std::uint8_t>(std::min(at - start, maxTextLine));
            const std::size_t next = at + 1 + (data[at + 1] == lf ? 1 : 0);
            const bool taken = bits != 0;
            start = taken ? next : start;
            got += taken ? 1 : 0;
            bits &= bits - 1;
        }
        while (bits != 0) {
            const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(bits));
            lengths[got++] = static_cast<std::uint8_t>(std::min(at - start, maxTextLine));
            start = at + 1 + (data[at + 1] == lf ? 1 : 0);
            bits &= bits - 1;
        }
        lineStart = start;
        chunk += scanWidth;
    }
    // The LF looked at after a CR that ends the block is not the text's.
    if (lineStart > end)
        lineStart = end;
    text.pos = lineStart;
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
    if (const void* found = std::memchr(start, cr, left)) {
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
        const void* found = std::memchr(start, cr, text.end - text.pos);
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

DosError ReadTextLineLengths(TextFile& text, std::uint8_t* lengths, std::size_t count,
                             std::size_t& got) {
    got = 0;
    while (got < count) {
        bool atEnd = true;
        DosError error = TextAtEnd(text, atEnd);
        if (error != dosOk || atEnd)
            return error;
        // The lines of this block, found from the bits of its CRs.
        std::size_t lineStart = text.pos;
        ScanLines(text, lineStart, lengths, count, got);
        CrScan scan = StartScan(text);
        std::size_t at = text.pos < text.end ? NextCr(scan) : text.end;
        while (at < text.end && got < count) {
            lengths[got++] = static_cast<std::uint8_t>(std::min(at - lineStart, maxTextLine));
            text.pos = at + 1;
            if (text.pos < text.end && text.buffer[text.pos] == lf)
                ++text.pos;
            lineStart = text.pos;
            at = text.pos < text.end ? NextCr(scan) : text.end;
        }
        if (got == count || text.pos >= text.end) {
            // A CR last in the block: an LF first in the next belongs to it.
            if (text.pos >= text.end && text.buffer[text.pos - 1] == cr)
                text.lfPending = true;
            continue;
        }
        // A line that runs over the end of the block.
        std::size_t length = text.end - lineStart;
        text.pos = text.end;
        for (;;) {
            error = Refill(text);
            if (error != dosOk)
                return error;
            if (text.pos >= text.end)
                break; // the last line, without CR
            const char* start = text.buffer.data() + text.pos;
            const void* found = std::memchr(start, cr, text.end - text.pos);
            if (!found) {
                length += text.end - text.pos;
                text.pos = text.end;
                continue;
            }
            const auto part = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            length += part;
            text.pos += part + 1;
            TakeLf(text);
            break;
        }
        lengths[got++] = static_cast<std::uint8_t>(std::min(length, maxTextLine));
    }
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
