// The counting pass 64 bytes at a time, in both of its ways (the wide one
// where this processor has it), against a byte-by-byte count, on texts cut
// into blocks anywhere, with garbage after each block's end.
#include "platform/host/files/line_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using platform::host::PieceCount;

std::uint64_t PiecesOf(std::size_t length, std::size_t width) {
    length = std::min<std::size_t>(length, 255);
    return length <= width ? 1 : (length + width - 1) / width;
}

// Lines and pieces the plain way: in a DOS text a CR ends a line, an LF
// right after it belongs to the line end; in an LF text an LF ends a line, a
// CR right before it belongs to the line end; a last line without line end
// counts.
PieceCount Reference(const std::string& text, std::size_t width, bool lf = false) {
    PieceCount count;
    std::size_t length = 0;
    bool open = false;
    const std::size_t end = std::min(text.find('\x1A'), text.size());
    for (std::size_t k = 0; k < end; ++k) {
        if (text[k] != (lf ? '\n' : '\r')) {
            ++length;
            open = true;
            continue;
        }
        if (lf && k > 0 && length > 0 && text[k - 1] == '\r')
            --length;
        ++count.lines;
        count.pieces += PiecesOf(length, width);
        length = 0;
        open = false;
        if (!lf && k + 1 < end && text[k + 1] == '\n')
            ++k;
    }
    if (open) {
        ++count.lines;
        count.pieces += PiecesOf(length, width);
    }
    return count;
}

// The text through CountLines, in blocks of the given sizes (the last block
// takes the rest), each copied to a place of its own followed by garbage.
PieceCount Scanned(const std::string& text, const std::vector<std::size_t>& blocks,
                   std::size_t width, bool wide, std::mt19937& random, bool lf = false) {
    PieceCount count;
    count.lfLines = lf;
    bool lfPending = false;
    std::size_t at = 0;
    for (std::size_t b = 0; at < text.size(); ++b) {
        const std::size_t size =
            b < blocks.size() ? std::min(blocks[b], text.size() - at) : text.size() - at;
        // The block starts at an odd place of its buffer, like a read block.
        const std::size_t offset = random() % 64;
        std::string buffer(offset + size + platform::host::scanWidth + 1, '\0');
        for (char& c : buffer)
            c = "\r\nx\x1A"[random() % 4];
        buffer.replace(offset, size, text, at, size);
        std::size_t from = offset;
        if (lfPending && size > 0 && buffer[from] == '\n')
            ++from;
        std::size_t stop = offset + size;
        lfPending =
            from < offset + size && platform::host::CountLines(buffer.data(), from, offset + size,
                                                               width, count, wide, &stop);
        if (from == offset + size)
            lfPending = false;
        if (stop < offset + size)
            break; // a Ctrl-Z ends the text
        at += size;
    }
    platform::host::CountOpenLine(width, count);
    return count;
}

std::string RandomText(std::mt19937& random, std::size_t size, int longLines) {
    std::string text;
    while (text.size() < size) {
        const int kind = static_cast<int>(random() % 100);
        std::size_t length = kind < longLines ? random() % 400 : random() % 90;
        for (std::size_t k = 0; k < length; ++k)
            text += random() % 50 == 0     ? '\n'
                    : random() % 4000 == 0 ? '\x1A'
                                           : static_cast<char>('a' + random() % 26);
        const int end = static_cast<int>(random() % 10);
        text += end < 6 ? "\r\n" : end < 9 ? "\r" : "\r\r\n";
    }
    if (random() % 2)
        text.resize(size); // perhaps a last line without CR, or a CR without its LF
    return text;
}

TEST(LineScan, CountsAsByteByByteInEveryWayAndEveryCut) {
    std::mt19937 random(2024);
    std::vector<bool> ways = {false};
    if (platform::host::WideScanAvailable())
        ways.push_back(true);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(random, 1 + random() % 3000, round % 3 * 20);
        std::vector<std::size_t> blocks;
        for (int b = 0; b < 8; ++b)
            blocks.push_back(1 + random() % (b % 2 ? 70 : 700));
        for (std::size_t width :
             {std::size_t{80}, std::size_t{64}, std::size_t{63}, std::size_t{10}, std::size_t{1}}) {
            for (bool lf : {false, true}) {
                const PieceCount expected = Reference(text, width, lf);
                for (bool wide : ways) {
                    SCOPED_TRACE(testing::Message()
                                 << "round " << round << " width " << width
                                 << (wide ? " wide" : " plain") << (lf ? " LF text" : " DOS text"));
                    const PieceCount got = Scanned(text, blocks, width, wide, random, lf);
                    ASSERT_EQ(got.lines, expected.lines);
                    ASSERT_EQ(got.pieces, expected.pieces);
                }
            }
        }
    }
}

TEST(LineScan, EdgesOfA64ByteStretch) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"CR at byte 63, LF at 64", std::string(63, 'a') + "\r\nb"},
        {"CR LF at 62 and 63", std::string(62, 'a') + "\r\n" + std::string(70, 'b') + "\r"},
        {"64 line ends", std::string(64, '\r')},
        {"CR LF pairs only",
         [] {
             std::string t;
             for (int k = 0; k < 100; ++k)
                 t += "\r\n";
             return t;
         }()},
        {"a line of exactly 64", std::string(64, 'a') + "\r\n"},
        {"lines of 80 and 81", std::string(80, 'a') + "\r\n" + std::string(81, 'b') + "\r\n"},
        {"a line over the cut", std::string(300, 'a') + "\r\nz"},
        {"LF at byte 63, CR at 62", std::string(62, 'a') + "\r\nb"},
        {"CR at byte 63, LF at 64 after 80",
         std::string(17, 'x') + "\n" + std::string(45, 'a') + std::string(35, 'a') + "\r\nb"},
        {"lines of 80 and 81 with CR LF and LF", std::string(80, 'a') + "\r\n" +
                                                     std::string(81, 'b') + "\n" +
                                                     std::string(80, 'c') + "\r\r\n"},
    };
    std::mt19937 random(7);
    std::vector<bool> ways = {false};
    if (platform::host::WideScanAvailable())
        ways.push_back(true);
    for (const Case& c : cases) {
        for (std::size_t width : {std::size_t{80}, std::size_t{10}}) {
            for (bool lf : {false, true}) {
                const PieceCount expected = Reference(c.text, width, lf);
                for (bool wide : ways) {
                    for (std::size_t cut : {std::size_t{1}, std::size_t{63}, std::size_t{64},
                                            std::size_t{65}, c.text.size()}) {
                        SCOPED_TRACE(testing::Message()
                                     << c.what << " width " << width << " cut " << cut
                                     << (wide ? " wide" : " plain") << (lf ? " LF" : " DOS"));
                        const PieceCount got =
                            Scanned(c.text, {cut, cut, cut}, width, wide, random, lf);
                        EXPECT_EQ(got.lines, expected.lines);
                        EXPECT_EQ(got.pieces, expected.pieces);
                    }
                }
            }
        }
    }
}

} // namespace
