// Text files: DOS's line rules when reading, CR LF when writing.
#include "platform/text_file.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace filestest {
namespace {

using Lines = std::vector<std::string>;

// Fixture for tests that go through the drive letter A:. A test makes or checks the host file
// under a/ and uses the DOS path, so the name lookup is part of what is run: a/text.txt is opened
// as A:\TEXT.TXT.
class TextFiles : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MapLetters("A");
    }

    // Writes bytes over a/text.txt and returns its lines. Before each read TextAtEnd is asked, and
    // its answer must be the opposite of what the read then reports, so the two are checked
    // against each other at every line. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value. The file stays behind, and callers open it again.
    Lines ReadLines(const std::string& bytes) {
        MakeFile("a/text.txt", bytes);
        platform::TextFile text;
        EXPECT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
        Lines lines;
        for (;;) {
            bool atEnd = false;
            EXPECT_EQ(platform::TextAtEnd(text, atEnd), platform::dosOk);
            std::string line;
            bool got = false;
            EXPECT_EQ(platform::ReadTextLine(text, line, got), platform::dosOk);
            EXPECT_EQ(got, !atEnd);
            if (!got) {
                EXPECT_EQ(line, "");
                break;
            }
            lines.push_back(line);
        }
        EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
        return lines;
    }
};

TEST_F(TextFiles, LinesAsDosReadsThem) {
    // 300 characters are cut to 255; the other 45 are passed over up to the line end, so the next
    // line is "next" and not the rest of this one.
    std::string longLine(300, 'x');
    // With 4095 characters ahead of it the CR is byte 4096 and the LF byte 4097, so a read of 4096
    // bytes ends between the two.
    std::string chunkEdge(4095, 'y');
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // In these DOS texts a CR ends the line and takes one directly following LF with it; an LF
    // elsewhere stays a character. So "x\ra\n\rb" gives "x", "a\n", "b". Literals are split after
    // \x1A where a hex digit such as b follows, since the escape would swallow it. The bytes with
    // a NUL inside need an explicit length, 6 with the line end and 4 without.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", Lines{"a", "b"}},
        {"CR alone", "a\rb\r", Lines{"a", "b"}},
        {"lone LF in a DOS text", "x\r\na\nb\r\nc", Lines{"x", "a\nb", "c"}},
        {"last line without CR", "abc", Lines{"abc"}},
        {"empty file", "", Lines{}},
        {"empty lines", "\r\n\r\n", Lines{"", ""}},
        {"LF CR in a DOS text", "x\ra\n\rb", Lines{"x", "a\n", "b"}},
        {"Ctrl-Z ends the text",
         "a\r\n\x1A"
         "b\r\n",
         Lines{"a"}},
        {"Ctrl-Z inside a line",
         "ab\x1A"
         "cd",
         Lines{"ab"}},
        {"Ctrl-Z first",
         "\x1A"
         "abc",
         Lines{}},
        {"cut at 255", longLine + "\r\nnext", Lines{std::string(255, 'x'), "next"}},
        {"exactly 255", std::string(255, 'z') + "\r\n", Lines{std::string(255, 'z')}},
        {"CR LF across reads", chunkEdge + "\r\nz", Lines{std::string(255, 'y'), "z"}},
        // The CR is the last byte of the first 64 KiB read, its LF the first
        // of the next: one line end.
        {"CR LF across 64 KiB reads", std::string(65535, 'w') + "\r\nz",
         Lines{std::string(255, 'w'), "z"}},
        {"bytes kept", std::string("\x82t\xE9\0\r\n", 6), Lines{std::string("\x82t\xE9\0", 4)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLines(c.bytes), c.lines) << c.what;
}

// A text whose first line end is a lone LF is a Linux text; the first line
// end is looked for in the first block read (128 KiB).
TEST_F(TextFiles, LinesOfAnLfText) {
    // Must match the size of the reader's first block: the cases below place a line end on its
    // last byte or just past it.
    constexpr std::size_t block = 128 * 1024;
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
        const char* lineEnd; // what a writer keeping the text's line ends writes
    };
    // Offsets decide the block cases. After block - 1 characters the LF is the last byte of the
    // first block and makes an LF text; after block characters it is the first byte of the second,
    // comes too late, and the text is read as DOS. There the LFs are characters, so everything up
    // to the only CR is one line, cut at 255. With "a\n" and block - 3 characters ahead, a CR is
    // the last byte of the first block, and whether it belongs to a line end shows only in the
    // next one.
    const Case cases[] = {
        {"LF ends every line", "a\nb\nc\n", Lines{"a", "b", "c"}, "\n"},
        {"CR LF in an LF text", "a\nb\r\nc", Lines{"a", "b", "c"}, "\n"},
        {"a CR not before an LF is a character", "a\nb\rc\r\r\n\rd", Lines{"a", "b\rc\r", "\rd"},
         "\n"},
        {"a CR last in the text is a character", "a\nb\r", Lines{"a", "b\r"}, "\n"},
        {"empty lines", "\n\n\r\n", Lines{"", "", ""}, "\n"},
        {"Ctrl-Z ends an LF text too", "a\nb\x1A\nc\n", Lines{"a", "b"}, "\n"},
        {"cut at 255, CR LF first: a DOS text", std::string(300, 'x') + "\r\nz\n",
         Lines{std::string(255, 'x'), "z\n"}, "\r\n"},
        {"LF first, cut at 255",
         "\n" + std::string(255, 'x') + "\r\n" + std::string(256, 'y') + "\n",
         Lines{"", std::string(255, 'x'), std::string(255, 'y')}, "\n"},
        {"CR LF first: a DOS text", "a\r\nb\nc\r\n", Lines{"a", "b\nc"}, "\r\n"},
        {"CR first: a DOS text", "a\rb\nc\n", Lines{"a", "b\nc\n"}, "\r\n"},
        {"no line end at all", "abc", Lines{"abc"}, "\r\n"},
        {"empty file", "", Lines{}, "\r\n"},
        {"Ctrl-Z before the first line end", "ab\x1A\ncd\n", Lines{"ab"}, "\r\n"},
        {"the first line end past the first block: a DOS text",
         std::string(block, 'l') + "\nb\nc\r\n", Lines{std::string(255, 'l')}, "\r\n"},
        {"the first line end last in the first block", std::string(block - 1, 'l') + "\nb\r\nc",
         Lines{std::string(255, 'l'), "b", "c"}, "\n"},
        {"CR LF across blocks in an LF text", "a\n" + std::string(block - 3, 'w') + "\r\nz",
         Lines{"a", std::string(255, 'w'), "z"}, "\n"},
        {"a lone CR last in a block of an LF text", "a\n" + std::string(block - 3, 'w') + "\rz\n",
         Lines{
             "a",
             std::string(255, 'w'),
         },
         "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadLines(c.bytes), c.lines);
        platform::TextFile text;
        ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
        bool atEnd = false;
        // The line end is asked for before any line is read, so it has to come from the beginning
        // of the text. A text that shows none there, even an empty one, answers CR LF.
        EXPECT_EQ(platform::TextAtEnd(text, atEnd), platform::dosOk);
        EXPECT_EQ(platform::TextLineEnd(text), c.lineEnd);
        EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
    }
}

// An opener may keep lines whole: nothing is cut, whatever the line ends.
TEST_F(TextFiles, WholeLinesWhenAsked) {
    // Longer than one block of 131072 bytes, so the line has to be put together from more than one
    // read of the file.
    const std::string longLine(200000, 'q');
    for (const std::string& end : {std::string("\r\n"), std::string("\n")}) {
        MakeFile("a/text.txt", "a" + end + longLine + end + std::string(300, 'r'));
        platform::TextFile text;
        ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text, platform::wholeTextLines),
                  platform::dosOk);
        Lines lines;
        std::string line;
        bool got = false;
        // A failed read ends this loop just as the end of the text does; the comparison below then
        // shows the missing lines.
        while (platform::ReadTextLine(text, line, got) == platform::dosOk && got)
            lines.push_back(line);
        EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
        // The outer parentheses keep the commas within the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(lines, (Lines{"a", longLine, std::string(300, 'r')}));
    }
}

// Texts whose line ends, Ctrl-Z and long lines fall on the boundary of two
// blocks read from the file (128 KiB): the lines read one by one, with and
// without a copy, and the count of lines and pieces of the whole text agree.
TEST_F(TextFiles, LinesAndTheirCountAcrossBlocks) {
    constexpr std::size_t block = 128 * 1024;
    // Puts the next byte at offset block - 1, the last one of the first block.
    const std::string before(block - 1, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t lines;
    };
    // The first case adds up to block - 32 + 2 + 29 = block - 1 bytes before its second CR, which
    // is therefore last in the block, with its LF first in the next. In "LF first after a whole
    // line" the pair ends exactly at the boundary, so the LF that opens the second block is a
    // character of the line "\nz".
    const Case cases[] = {
        {"CR LF split", std::string(block - 32, 'p') + "\r\n" + std::string(29, 'q') + "\r\nz", 3},
        {"CR last, LF first", before + "\r\nz\r\n", 2},
        {"CR last, no LF", before + "\rz", 2},
        {"LF first after a whole line", std::string(block - 2, 'x') + "\r\n\nz", 2},
        {"Ctrl-Z first in a block",
         std::string(block - 2, 'x') + "\r\n\x1A"
                                       "z\r\n",
         1},
        {"cut at 255 in the next block",
         std::string(block - 100, 'x') + "\r\n" + std::string(300, 'y') + "\r\nz", 3},
        {"a line over three blocks", "a\r\n" + std::string(3 * block + 5, 'l') + "\r\nz\r\n", 3},
        {"short lines over many blocks",
         [] {
             // Lengths run through 0 to 89 in steps of 7, so line ends fall at ever different
             // places in about seven blocks. Every third line ends in a lone CR; no line begins
             // with an LF, so that CR can't be taken for half of a pair.
             std::string text;
             for (int k = 0; k < 20000; ++k)
                 text += std::string(static_cast<std::size_t>(k * 7 % 90), 's') +
                         (k % 3 ? "\r\n" : "\r");
             return text;
         }(),
         20000},
        {"empty lines", std::string(3 * block, '\r'), 3 * block},
        {"LF text: CR LF split",
         "\n" + std::string(block - 33, 'p') + "\r\n" + std::string(29, 'q') + "\nz", 4},
        {"LF text: CR last, LF first", "\n" + std::string(block - 2, 'x') + "\r\nz\r\n", 3},
        {"LF text: CR last, no LF", "\n" + std::string(block - 2, 'x') + "\rz", 2},
        {"LF text: a line over three blocks", "a\n" + std::string(3 * block + 5, 'l') + "\r\nz\n",
         3},
        {"LF text: short lines over many blocks",
         [] {
             std::string text;
             for (int k = 0; k < 20000; ++k)
                 text += std::string(static_cast<std::size_t>(k * 7 % 90), 's') +
                         (k % 3 == 1 ? "\r\n" : "\n");
             return text;
         }(),
         20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copied lines are the measure for all the readings below. Each reading opens the file
        // anew and so starts at the first line.
        const Lines lines = ReadLines(c.bytes);
        EXPECT_EQ(lines.size(), c.lines);

        platform::TextFile text;
        ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
        // Each view is copied into a string before the next read, so the comparison after the
        // close does not depend on the reader's buffer.
        Lines viewed;
        std::string_view view;
        bool got = false;
        while (platform::ReadTextLine(text, view, got) == platform::dosOk && got)
            viewed.emplace_back(view);
        EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
        EXPECT_EQ(viewed, lines);

        for (std::size_t width : {std::size_t{80}, std::size_t{64}, std::size_t{10}}) {
            SCOPED_TRACE(width);
            std::uint64_t pieces = 0;
            // A line takes its length divided by width, rounded up, but an empty one still takes
            // one piece. At width 80, 80 characters make 1 piece and 81 make 2; at width 10, 255
            // make 26.
            for (const std::string& line : lines)
                pieces += line.size() <= width ? 1 : (line.size() + width - 1) / width;
            ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
            std::uint64_t counted = 0;
            std::uint64_t countedPieces = 0;
            EXPECT_EQ(platform::CountTextPieces(text, width, counted, countedPieces),
                      platform::dosOk);
            EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
            EXPECT_EQ(counted, lines.size());
            EXPECT_EQ(countedPieces, pieces);
        }

        // Lines taken while their pieces fit, shown or passed over, with a
        // line read one by one wherever the taking stops: the same lines.
        for (const bool shown : {true, false})
            for (const std::size_t width : {std::size_t{80}, std::size_t{10}})
                for (const std::uint64_t room :
                     {std::uint64_t{1}, std::uint64_t{23}, std::uint64_t{5000}}) {
                    SCOPED_TRACE(std::to_string(width) + " " + std::to_string(room) +
                                 (shown ? " shown" : " passed"));
                    ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
                    // Each line takes at least one piece, so no more than room lines can be taken
                    // in one call.
                    std::vector<std::string_view> views(room);
                    std::size_t next = 0;
                    for (;;) {
                        // Goes in as the pieces there is room for and comes back as those not
                        // used; room - left is what the taken lines cost.
                        std::uint64_t left = room;
                        std::uint64_t taken = 0;
                        ASSERT_EQ(platform::ReadTextPieces(text, width, left, taken,
                                                           shown ? views.data() : nullptr),
                                  platform::dosOk);
                        // Checked first, because the loop below indexes lines with next + k.
                        ASSERT_LE(next + taken, lines.size());
                        std::uint64_t pieces = 0;
                        for (std::size_t k = 0; k < taken; ++k) {
                            const std::string& line = lines[next + k];
                            pieces += line.size() <= width ? 1 : (line.size() + width - 1) / width;
                            if (shown) {
                                ASSERT_EQ(views[k], line) << "line " << next + k + 1;
                            }
                        }
                        EXPECT_EQ(pieces, room - left);
                        next += taken;
                        // Reading one line singly moves the loop on where the next line can't fit
                        // at all: at width 10 and room 23, a line of 255 needs 26 pieces and taken
                        // is 0. It also shows that both ways of reading go on from the same place.
                        if (platform::ReadTextLine(text, view, got) != platform::dosOk || !got)
                            break;
                        ASSERT_LT(next, lines.size());
                        ASSERT_EQ(view, lines[next]) << "line " << next + 1;
                        ++next;
                    }
                    // Catches a loop that ended early, on an error as well as on a false end of
                    // text.
                    EXPECT_EQ(next, lines.size());
                    EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
                }
    }
}

// The buffer is sized to the file: a short text takes a short one, a long
// one is read 128 KiB at a time.
TEST_F(TextFiles, BufferSizedToTheFile) {
    struct Case {
        std::size_t size;
        // Upper limit for the buffer, not its exact size.
        std::size_t most;
    };
    for (const Case& c :
         {Case{10, 8 * 1024}, Case{5000, 16 * 1024}, Case{4 * 1024 * 1024, 128 * 1024 + 256}}) {
        SCOPED_TRACE(c.size);
        // The file has no line end, so even a single line of 4 MiB must not make the buffer grow
        // beyond a block and its small margin.
        MakeFile("a/text.txt", std::string(c.size, 'b'));
        platform::TextFile text;
        ASSERT_EQ(platform::OpenTextRead("A:\\TEXT.TXT", text), platform::dosOk);
        std::string line;
        bool got = false;
        EXPECT_EQ(platform::ReadTextLine(text, line, got), platform::dosOk);
        EXPECT_EQ(line, std::string(std::min<std::size_t>(c.size, 255), 'b'));
        EXPECT_LE(text.BufferedBytes(), c.most);
        EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
    }
}

TEST_F(TextFiles, WritingEndsLinesWithCrLf) {
    platform::TextFile text;
    ASSERT_EQ(platform::CreateTextWrite("A:\\OUT.TXT", text), platform::dosOk);
    EXPECT_EQ(platform::WriteTextLine(text, "one"), platform::dosOk);
    // WriteText adds no line end, so this and the next call make one line.
    EXPECT_EQ(platform::WriteText(text, "t\x82"), platform::dosOk);
    EXPECT_EQ(platform::WriteTextLine(text, "o"), platform::dosOk);
    // Writing has no limit of 255: the line must arrive whole.
    std::string big(10000, 'b');
    EXPECT_EQ(platform::WriteTextLine(text, big), platform::dosOk);
    EXPECT_EQ(platform::WriteTextLine(text, ""), platform::dosOk);
    EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/OUT.TXT")), "one\r\nt\x82o\r\n" + big + "\r\n\r\n");
}

TEST_F(TextFiles, ATextThatGoesIsWrittenOutAndClosed) {
    {
        platform::TextFile text;
        ASSERT_EQ(platform::CreateTextWrite("A:\\OUT.TXT", text), platform::dosOk);
        EXPECT_EQ(platform::WriteTextLine(text, "kept"), platform::dosOk);
        // The file's ownership passes to moved, whose end at the closing brace must write out both
        // "kept" and "end".
        platform::TextFile moved = std::move(text);
        EXPECT_FALSE(text.IsOpen()) << "the text went with the move";
        EXPECT_TRUE(moved.IsOpen());
        EXPECT_EQ(platform::WriteText(moved, "end"), platform::dosOk);
    }
    EXPECT_EQ(testsupport::ReadBytes(Host("a/OUT.TXT")), "kept\r\nend");
    platform::TextFile text;
    // Creating the file again empties it, so "first" below stands alone without the earlier text.
    ASSERT_EQ(platform::CreateTextWrite("A:\\OUT.TXT", text), platform::dosOk);
    EXPECT_EQ(platform::WriteText(text, "first"), platform::dosOk);
    ASSERT_EQ(platform::CreateTextWrite("A:\\TWO.TXT", text), platform::dosOk)
        << "a text opened on an open one writes out and closes the one it had";
    EXPECT_EQ(testsupport::ReadBytes(Host("a/OUT.TXT")), "first");
    EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
    EXPECT_FALSE(text.IsOpen());
    // A second close is reported as an error and not passed over.
    EXPECT_EQ(platform::CloseTextFile(text), platform::rtFileNotOpen) << "closed once";
}

TEST_F(TextFiles, MissingFilesAndPlaces) {
    platform::TextFile text;
    // The drive exists and only the file is missing; in the next line the directory is missing,
    // which has its own error code.
    EXPECT_EQ(platform::OpenTextRead("A:\\NONE.TXT", text), platform::dosFileNotFound);
    EXPECT_EQ(platform::CreateTextWrite("A:\\NODIR\\X.TXT", text), platform::dosPathNotFound);
}

} // namespace
} // namespace filestest
