// Counting lines and pieces 64 bytes at a time.
#include "platform/host/files/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::host {
namespace {

// The ways of finding one byte among 64 (bits, byte 0 in bit 0) and of
// counting the bits: SSE2 (every x86-64), plain C++ elsewhere, and AVX2 where
// the processor has it.
struct PlainScan {
    template <char byte> static std::uint64_t Bits(const char* data) {
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi8(byte);
        std::uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
            const auto found =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
            bits |= static_cast<std::uint64_t>(found) << (16 * k);
        }
        return bits;
#else
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < scanWidth; ++k)
            bits |= static_cast<std::uint64_t>(data[k] == byte) << k;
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
    template <char byte> TIMBRALE_WIDE_TARGET static std::uint64_t Bits(const char* data) {
        const __m256i wanted = _mm256_set1_epi8(byte);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
        const auto lowBits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
        const auto highBits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
        return lowBits | static_cast<std::uint64_t>(highBits) << 32;
    }
    TIMBRALE_WIDE_TARGET static int Ones(std::uint64_t bits) { return __builtin_popcountll(bits); }
};

#endif

// The pieces of width characters a line of length characters gives, after
// the cut at maxLine: one for a line of at most width characters.
std::uint64_t Pieces(std::size_t length, std::size_t width, std::size_t maxLine) {
    length = std::min(length, maxLine);
    return length <= width ? 1 : (length + width - 1) / width;
}

// The two kinds of text. End is the byte that ends a line; After gives where
// the next line begins after the line end at `at`; Length the characters of
// a line that began at start and ends at the line end at `at`, with carried
// characters before start (crBefore: the last of them is a CR).
struct DosLines {
    static constexpr char end = carriageReturn;
    static std::size_t After(const char* data, std::size_t at) {
        return at + 1 + (data[at + 1] == lineFeed ? 1 : 0);
    }
    static std::size_t Length(const char*, std::size_t start, std::size_t at, std::size_t carried,
                              bool) {
        return carried + at - start;
    }
};

struct LfLines {
    static constexpr char end = lineFeed;
    static std::size_t After(const char*, std::size_t at) { return at + 1; }
    static std::size_t Length(const char* data, std::size_t start, std::size_t at,
                              std::size_t carried, bool crBefore) {
        const std::size_t length = carried + at - start;
        const bool cr = at > start ? data[at - 1] == carriageReturn : carried > 0 && crBefore;
        return length - (cr ? 1 : 0);
    }
};

// A line between two line ends of the same 64 bytes is shorter than 64
// characters: with pieces at least that wide, it is one piece, and only the
// first and the last line end of the 64 bytes are looked at.
// A Ctrl-Z ends the text: the count stops there, and end becomes its place.
template <typename Scan, typename Kind>
[[gnu::always_inline]] inline bool CountWith(const char* data, std::size_t from, std::size_t& end,
                                             std::size_t width, PieceCount& count) {
    const std::size_t maxLine = count.maxLine;
    std::size_t lineStart = from;
    std::size_t chunk = from & ~(scanWidth - 1);
    std::uint64_t after = ~std::uint64_t{0} << (from - chunk);
    for (; chunk < end; chunk += scanWidth, after = ~std::uint64_t{0}) {
        std::uint64_t stops = Scan::template Bits<ctrlZ>(data + chunk) & after;
        if (end - chunk < scanWidth)
            stops &= (std::uint64_t{1} << (end - chunk)) - 1;
        if (stops != 0)
            end = chunk + static_cast<std::size_t>(std::countr_zero(stops));
        std::uint64_t bits = Scan::template Bits<Kind::end>(data + chunk) & after;
        if (end - chunk < scanWidth)
            bits &= (std::uint64_t{1} << (end - chunk)) - 1;
        if (bits == 0)
            continue;
        const std::size_t first = chunk + static_cast<std::size_t>(std::countr_zero(bits));
        count.pieces += Pieces(Kind::Length(data, lineStart, first, count.carried, count.carriedCr),
                               width, maxLine);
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
                const std::size_t start = Kind::After(data, previous);
                count.pieces += Pieces(Kind::Length(data, start, at, 0, false), width, maxLine);
                ++count.lines;
            }
        }
        lineStart = Kind::After(data, last);
    }
    if (end == from)
        return false; // a Ctrl-Z first
    // A CR last in the block of a DOS text: an LF first in the next belongs
    // to it.
    if (lineStart >= end)
        return Kind::end == carriageReturn && data[end - 1] == carriageReturn;
    count.carried += end - lineStart;
    count.carriedCr = data[end - 1] == carriageReturn;
    return false;
}

// The lines of data[from, end) taken one by one, with the line ends of 64
// bytes found at once.
template <typename Scan, typename Kind>
[[gnu::always_inline]] inline std::size_t TakeWith(const char* data, std::size_t from,
                                                   std::size_t end, LineTake& take) {
    std::size_t lineStart = from;
    std::size_t chunk = from & ~(scanWidth - 1);
    std::uint64_t after = ~std::uint64_t{0} << (from - chunk);
    for (; chunk < end; chunk += scanWidth, after = ~std::uint64_t{0}) {
        std::uint64_t bits = Scan::template Bits<Kind::end>(data + chunk) & after;
        if (end - chunk < scanWidth)
            bits &= (std::uint64_t{1} << (end - chunk)) - 1;
        if (bits == 0) {
            // A long line: its end is looked for at once.
            const std::size_t next = chunk + scanWidth;
            const void* found =
                next < end ? std::memchr(data + next, Kind::end, end - next) : nullptr;
            if (!found)
                return lineStart;
            const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            chunk = (at & ~(scanWidth - 1)) - scanWidth; // the loop goes on at at's 64 bytes
            continue;
        }
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(bits));
            const std::size_t kept =
                std::min(Kind::Length(data, lineStart, at, 0, false), take.maxLine);
            const std::uint64_t pieces = Pieces(kept, take.width, take.maxLine);
            if (pieces > take.pieces)
                return lineStart;
            if (take.views)
                take.views[take.lines] = std::string_view(data + lineStart, kept);
            take.pieces -= pieces;
            ++take.lines;
            lineStart = at + 1;
            take.lfPending = false;
            if (Kind::end == carriageReturn) {
                if (lineStart == end)
                    take.lfPending = true;
                else if (data[lineStart] == lineFeed)
                    ++lineStart;
            }
            if (take.pieces == 0)
                return lineStart;
        }
    }
    return lineStart;
}

template <typename Scan>
[[gnu::always_inline]] inline std::size_t TakeKind(const char* data, std::size_t from,
                                                   std::size_t end, LineTake& take) {
    if (take.lfLines)
        return TakeWith<Scan, LfLines>(data, from, end, take);
    return TakeWith<Scan, DosLines>(data, from, end, take);
}

template <typename Scan>
[[gnu::always_inline]] inline bool CountKind(const char* data, std::size_t from, std::size_t& end,
                                             std::size_t width, PieceCount& count) {
    if (count.lfLines)
        return CountWith<Scan, LfLines>(data, from, end, width, count);
    return CountWith<Scan, DosLines>(data, from, end, width, count);
}

#if defined(TIMBRALE_WIDE_SCAN)
// AVX2, POPCNT and BMI1, with the AVX registers kept by the system: asked of
// the processor when the first text is counted. (The compiler's own check
// would have the run-time library ask the processor everything in a
// constructor at every start, and each question is slow in a virtual
// machine.)
bool ProcessorHasWideScan() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid_max(0, nullptr) < 7)
        return false;
    __cpuid(1, a, b, c, d);
    if (!(c & bit_POPCNT) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
        return false;
    unsigned xcrLow = 0, xcrHigh = 0;
    __asm__("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
    if ((xcrLow & 6) != 6) // the SSE and AVX states
        return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX2) && (b & bit_BMI);
}

TIMBRALE_WIDE_TARGET std::size_t TakeWide(const char* data, std::size_t from, std::size_t end,
                                          LineTake& take) {
    return TakeKind<WideScan>(data, from, end, take);
}

TIMBRALE_WIDE_TARGET bool CountWide(const char* data, std::size_t from, std::size_t& end,
                                    std::size_t width, PieceCount& count) {
    return CountKind<WideScan>(data, from, end, width, count);
}
#endif

} // namespace

bool WideScanAvailable() {
#if defined(TIMBRALE_WIDE_SCAN)
    static const bool wide = ProcessorHasWideScan();
    return wide;
#else
    return false;
#endif
}

bool CountLines(const char* data, std::size_t from, std::size_t end, std::size_t width,
                PieceCount& count, bool wide, std::size_t* ctrlZAt) {
    bool lfPending = false;
#if defined(TIMBRALE_WIDE_SCAN)
    if (wide)
        lfPending = CountWide(data, from, end, width, count);
    else
        lfPending = CountKind<PlainScan>(data, from, end, width, count);
#else
    (void)wide;
    lfPending = CountKind<PlainScan>(data, from, end, width, count);
#endif
    if (ctrlZAt)
        *ctrlZAt = end;
    return lfPending;
}

void CountOpenLine(std::size_t width, PieceCount& count) {
    if (count.carried == 0)
        return;
    ++count.lines;
    count.pieces += Pieces(count.carried, width, count.maxLine);
    count.carried = 0;
    count.carriedCr = false;
}

std::size_t TakeLines(const char* data, std::size_t from, std::size_t end, LineTake& take,
                      bool wide) {
#if defined(TIMBRALE_WIDE_SCAN)
    if (wide)
        return TakeWide(data, from, end, take);
#else
    (void)wide;
#endif
    return TakeKind<PlainScan>(data, from, end, take);
}

} // namespace platform::host
