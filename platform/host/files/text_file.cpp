// DOS text files through the file services: lines read with DOS's rules,
// lines written with CR LF.
#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// The ways of finding the CRs among 64 bytes (bits, byte 0 in bit 0) and of
// counting them: SSE2 (every x86-64), plain C++ elsewhere, and AVX2 where the
// processor has it.
struct PlainScan {
    static std::uint64_t CrBits(const char* data) {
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
    static int Ones(std::uint64_t bits) {
        bits = bits - ((bits >> 1) & 0x5555555555555555ull);
        bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TIMBRALE_WIDE_SCAN 1
#define TIMBRALE_WIDE_TARGET __attribute__((target("avx2,popcnt,bmi")))
struct WideScan {
    TIMBRALE_WIDE_TARGET static std::uint64_t CrBits(const char* data) {
        const __m256i crs = _mm256_set1_epi8(cr);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
        const auto lowBits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, crs)));
        const auto highBits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, crs)));
        return lowBits | static_cast<std::uint64_t>(highBits) << 32;
    }
    TIMBRALE_WIDE_TARGET static int Ones(std::uint64_t bits) { return __builtin_popcountll(bits); }
};

bool HasWideScan() {
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                             __builtin_cpu_supports("bmi");
    return wide;
}
#endif

// The pieces of width characters a line of length characters gives, after
// the 255-character cut: one for a line of at most width characters.
std::uint64_t Pieces(std::size_t length, std::size_t width) {
    length = std::min(length, maxTextLine);
    return length <= width ? 1 : (length + width - 1) / width;
}

struct PieceCount {
    std::uint64_t lines = 0;
    std::uint64_t pieces = 0;
    std::size_t carried = 0; // characters of the open line in blocks before
};

// Counts the lines of the block from pos to end, 64 bytes at a time; leaves
// pos at the end and what is open of the last line in count.carried. A line
// between two line ends of the same 64 bytes is shorter than 64 characters:
// with pieces at least that wide, it is one piece, and only the first and
// the last line end of the 64 bytes are looked at.
template <typename Scan>
[[gnu::always_inline]] inline void CountBlockWith(TextFile& text, std::size_t width,
                                                  PieceCount& count) {
    const char* data = text.buffer.data();
    const std::size_t end = text.end;
    std::size_t lineStart = text.pos;
    std::size_t chunk = text.pos & ~(scanWidth - 1);
    std::uint64_t from = ~std::uint64_t{0} << (text.pos - chunk);
    for (; chunk < end; chunk += scanWidth, from = ~std::uint64_t{0}) {
        std::uint64_t bits = Scan::CrBits(data + chunk) & from;
        if (end - chunk < scanWidth)
            bits &= (std::uint64_t{1} << (end - chunk)) - 1;
        if (bits == 0)
            continue;
        const std::size_t first = chunk + static_cast<std::size_t>(std::countr_zero(bits));
        count.pieces += Pieces(count.carried + first - lineStart, width);
        count.carried = 0;
        const std::size_t last =
            chunk + scanWidth - 1 - static_cast<std::size_t>(std::countl_zero(bits));
        if (width >= scanWidth) {
            const int inside = Scan::Ones(bits) - 1;
            count.pieces += static_cast<std::uint64_t>(inside);
            count.lines += static_cast<std::uint64_t>(inside) + 1;
        } else {
            ++count.lines;
            for (std::uint64_t rest = bits & (bits - 1); rest != 0; rest &= rest - 1) {
                const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(rest));
                const std::size_t previous = chunk + scanWidth - 1 -
                                             static_cast<std::size_t>(std::countl_zero(
                                                 bits & ((std::uint64_t{1} << (at - chunk)) - 1)));
                const std::size_t start = previous + 1 + (data[previous + 1] == lf ? 1 : 0);
                count.pieces += Pieces(at - start, width);
                ++count.lines;
            }
        }
        lineStart = last + 1 + (data[last + 1] == lf ? 1 : 0);
    }
    if (lineStart >= end) {
        // A CR last in the block: an LF first in the next belongs to it.
        text.lfPending = data[end - 1] == cr;
        text.pos = end;
        return;
    }
    count.carried += end - lineStart;
    text.pos = end;
}

#if defined(TIMBRALE_WIDE_SCAN)
TIMBRALE_WIDE_TARGET void CountBlockWide(TextFile& text, std::size_t width, PieceCount& count) {
    CountBlockWith<WideScan>(text, width, count);
}
#endif

void CountBlock(TextFile& text, std::size_t width, PieceCount& count) {
#if defined(TIMBRALE_WIDE_SCAN)
    if (HasWideScan())
        return CountBlockWide(text, width, count);
#endif
    CountBlockWith<PlainScan>(text, width, count);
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

DosError CountTextPieces(TextFile& text, std::size_t width, std::uint64_t& lines,
                         std::uint64_t& pieces) {
    lines = 0;
    pieces = 0;
    PieceCount count;
    for (;;) {
        DosError error = Ready(text);
        if (error != dosOk)
            return error;
        if (text.pos >= text.end)
            break;
        CountBlock(text, width, count);
    }
    // The last line, without CR.
    if (count.carried > 0) {
        ++count.lines;
        count.pieces += Pieces(count.carried, width);
    }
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
