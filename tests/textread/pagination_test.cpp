// How texts are cut into pages: line ends, Ctrl-Z, the 255-character cut and
// 80-character pieces, also across page boundaries.
#include "tests/textread/text_fixture.h"

namespace textread_test {
namespace {

std::string Run(char c, std::size_t n) {
    return std::string(n, c);
}

// Lines L1 .. Ln.
std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("L" + std::to_string(i));
    return lines;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A line of 300 characters: 80 a, 80 b, 80 c, 15 d, then 45 e past the cut.
const std::string line300 =
    Run('a', 80) + Run('b', 80) + Run('c', 80) + Run('d', 15) + Run('e', 45);
// A line of 200 characters: 80 x, 80 y, 40 z.
const std::string line200 = Run('x', 80) + Run('y', 80) + Run('z', 40);

// The text is read in blocks of 128 KiB: lines of 78 characters and CR LF
// (79 and LF in an LF text) up to `bytes` (a multiple of 80) before a block
// boundary at 128 KiB.
constexpr std::size_t block = 128 * 1024;
std::vector<std::string> FillerLines(std::size_t bytes, const std::string& end = "\r\n") {
    return std::vector<std::string>(bytes / 80, Run('f', 80 - end.size()));
}
std::string Filler(std::size_t bytes, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : FillerLines(bytes, end))
        text += line + end;
    return text;
}
// 1638 filler lines end 32 bytes before the boundary.
constexpr std::size_t filler = 1638 * 80;

struct PaginationCase {
    const char* name;
    std::string text;
    std::uint16_t pages;
    std::vector<std::string> screenLines; // then empty lines to the end of the last page
    friend void PrintTo(const PaginationCase& c, std::ostream* out) { *out << c.name; }
};

class Pagination : public TextFixture, public ::testing::WithParamInterface<PaginationCase> {};

TEST_P(Pagination, CountsAndFillsTheSameScreenLines) {
    const PaginationCase& c = GetParam();
    Open(c.text);
    EXPECT_EQ(reader.totalPages, c.pages);
    std::vector<std::string> expected = c.screenLines;
    expected.resize(static_cast<std::size_t>(c.pages) * pageLines);
    EXPECT_EQ(AllScreenLines(), expected);
}

// The same pages through a window of one record, refilled for every page:
// a piece left over at the end of one page begins the next.
TEST_P(Pagination, SameThroughAWindowOfOneRecord) {
    const PaginationCase& c = GetParam();
    Open(c.text, 1);
    EXPECT_EQ(reader.totalPages, c.pages);
    std::vector<std::string> expected = c.screenLines;
    expected.resize(static_cast<std::size_t>(c.pages) * pageLines);
    EXPECT_EQ(AllScreenLines(), expected);
}

const PaginationCase paginationCases[] = {
    {"Lines23OnePage", CrLfText(Numbered(23)), 1, Numbered(23)},
    {"Lines24TwoPages", CrLfText(Numbered(24)), 2, Numbered(24)},
    {"EmptyLinesCount", "\r\n\r\nX\r\n", 1, {"", "", "X"}},
    {"OnlyALineEnd", "\r\n", 1, {""}},
    {"Line80OneScreenLine", Run('a', 80) + "\r\n", 1, {Run('a', 80)}},
    {"Line81TwoScreenLines", Run('a', 81) + "\r\n", 1, {Run('a', 80), "a"}},
    {"Line160TwoScreenLines", Run('a', 160) + "\r\nB\r\n", 1, {Run('a', 80), Run('a', 80), "B"}},
    {"Line240ThreeFullPieces",
     Run('a', 240) + "\r\n",
     1,
     {Run('a', 80), Run('a', 80), Run('a', 80)}},
    {"Line255FourPieces",
     Run('a', 240) + Run('b', 15) + "\r\n",
     1,
     {Run('a', 80), Run('a', 80), Run('a', 80), Run('b', 15)}},
    {"Line300CutAt255",
     line300 + "\r\nNEXT\r\n",
     1,
     {Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15), "NEXT"}},
    {"PiecesRunIntoTheNextPage", CrLfText(Concat(Numbered(21), {line200, "AFTER"})), 2,
     Concat(Numbered(21), {Run('x', 80), Run('y', 80), Run('z', 40), "AFTER"})},
    {"PiecesEndTheText", CrLfText(Numbered(21)) + line200, 2,
     Concat(Numbered(21), {Run('x', 80), Run('y', 80), Run('z', 40)})},
    {"PiecesRunOverTwoPageBoundaries",
     CrLfText(Concat(Numbered(22), {line300})) + CrLfText(Concat(Numbered(19), {line200, "END"})),
     3,
     Concat(Concat(Numbered(22), {Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15)}),
            Concat(Numbered(19), {Run('x', 80), Run('y', 80), Run('z', 40), "END"}))},
    {"LongLineFillsPagesExactly", CrLfText(Numbered(22)) + Run('q', 160) + "\r\n", 2,
     Concat(Numbered(22), {Run('q', 80), Run('q', 80)})},
    // Exactly as many pieces as the page has lines left: one page, not two.
    {"Line160EndsAPageExactly", CrLfText(Numbered(21)) + Run('r', 160) + "\r\n", 1,
     Concat(Numbered(21), {Run('r', 80), Run('r', 80)})},
    {"Line240EndsAPageExactly", CrLfText(Numbered(20)) + Run('s', 240) + "\r\n", 1,
     Concat(Numbered(20), {Run('s', 80), Run('s', 80), Run('s', 80)})},
    {"Line240OnePieceTooMany", CrLfText(Numbered(21)) + Run('t', 240) + "\r\n", 2,
     Concat(Numbered(21), {Run('t', 80), Run('t', 80), Run('t', 80)})},
    {"CrAloneEndsALine", "A\rB\rC", 1, {"A", "B", "C"}},
    {"MixedLineEnds", "A\r\r\nB\r\nC\r", 1, {"A", "", "B", "C"}},
    // A DOS text (its first line end a CR): a lone LF in it is a character.
    {"LoneLfIsACharacter", "Z\r\nA\nB\r\nC\n", 1, {"Z", "A\nB", "C\n"}},
    {"LoneLfCountsInThe80", "Z\r" + Run('a', 79) + "\n\n\r\n", 1, {"Z", Run('a', 79) + "\n", "\n"}},
    // An LF text (its first line end a lone LF): each LF ends a line, a CR
    // right before it belongs to the line end, a CR elsewhere is a character.
    {"LfEndsTheLinesOfAnLfText", "A\nB\r\nC\rD\n\nE", 1, {"A", "B", "C\rD", "", "E"}},
    {"CrBeforeLfNotCountedInThe80",
     "Z\n" + Run('a', 80) + "\r\n" + Run('b', 81) + "\r\n",
     1,
     {"Z", Run('a', 80), Run('b', 80), "b"}},
    {"CrLastInAnLfTextIsACharacter", "A\nB\r", 1, {"A", "B\r"}},
    {"LfTextCutAt255",
     "Z\n" + line300 + "\r\nEND\n",
     1,
     {"Z", Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15), "END"}},
    {"LfTextCrLfSplitAcrossTwoReads", Filler(filler, "\n") + Run('y', 31) + "\r\nNEXT\n", 72,
     Concat(FillerLines(filler, "\n"), {Run('y', 31), "NEXT"})},
    {"LfTextCrLastInABlockIsACharacter", Filler(filler, "\n") + Run('y', 31) + "\rNEXT\n", 72,
     Concat(FillerLines(filler, "\n"), {Run('y', 31) + "\rNEXT"})},
    {"LfTextLineOverThreeBlocks",
     "A\n" + line300 + Run('e', 3 * block) + "\r\nEND",
     1,
     {"A", Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15), "END"}},
    {"CtrlZEndsTheText",
     "A\r\nB\r\n\x1A"
     "C\r\nD\r\n",
     1,
     {"A", "B"}},
    {"CtrlZInsideALine",
     "A\r\nBC\x1A"
     "D\r\nE\r\n",
     1,
     {"A", "BC"}},
    {"LastLineWithoutLineEnd", "A\r\nB", 1, {"A", "B"}},
    {"EmptyFile", "", 0, {}},
    {"CtrlZFirst",
     "\x1A"
     "A\r\n",
     0,
     {}},
    {"BytesTakenAsTheyAre", "\x82t\x82\t\x85\r\n", 1, {"\x82t\x82\t\x85"}},
    // At the boundary of two blocks of the file.
    {"CrLfSplitAcrossTwoReads", Filler(filler) + Run('y', 31) + "\r\nNEXT\r\n", 72,
     Concat(FillerLines(filler), {Run('y', 31), "NEXT"})},
    {"LoneCrLastInABlock", Filler(filler) + Run('y', 31) + "\rNEXT\r\n", 72,
     Concat(FillerLines(filler), {Run('y', 31), "NEXT"})},
    {"LfFirstInABlockAfterALine", Filler(filler) + Run('y', 30) + "\r\n\nL\r\n", 72,
     Concat(FillerLines(filler), {Run('y', 30), "\nL"})},
    {"CtrlZFirstInABlock", Filler(filler) + Run('y', 30) + "\r\n\x1A" + "AFTER\r\n", 72,
     Concat(FillerLines(filler), {Run('y', 30)})},
    {"CutAt255EndsInTheNextBlock", Filler(filler - 80) + line300 + "\r\nEND\r\n", 72,
     Concat(FillerLines(filler - 80),
            {Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15), "END"})},
    {"ALineOverThreeBlocks",
     "A\r\n" + line300 + Run('e', 3 * block) + "\r\nEND",
     1,
     {"A", Run('a', 80), Run('b', 80), Run('c', 80), Run('d', 15), "END"}},
    {"LastLineWithoutCrInTheNextBlock", Filler(filler) + Run('y', 100), 72,
     Concat(FillerLines(filler), {Run('y', 80), Run('y', 20)})},
};

INSTANTIATE_TEST_SUITE_P(Texts, Pagination, ::testing::ValuesIn(paginationCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace textread_test
