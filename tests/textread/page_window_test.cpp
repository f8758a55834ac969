// The window of pages: built from the beginning of the text, sliding forward
// page by page, reread from the beginning for a page before it.
#include "tests/textread/text_fixture.h"

namespace textread_test {
namespace {

// A text of `pages` pages whose line i of page n reads "P<n>L<i>".
std::string MarkedText(int pages) {
    std::vector<std::string> lines;
    for (int n = 1; n <= pages; ++n)
        for (int i = 1; i <= pageLines; ++i)
            lines.push_back("P" + std::to_string(n) + "L" + std::to_string(i));
    return CrLfText(lines);
}

struct WindowState {
    std::uint16_t first, last, current;
    friend bool operator==(const WindowState&, const WindowState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowState& s) {
        return out << "pages " << s.first << "-" << s.last << ", current " << s.current;
    }
};

// The window as its links give it; its numbers must follow each other.
WindowState Observed(const ReaderState& reader) {
    EXPECT_EQ(reader.window.head->previous, nullptr);
    EXPECT_EQ(reader.window.tail->next, nullptr);
    std::uint16_t count = 0;
    for (PageRecord* page = reader.window.head; page; page = page->next) {
        ++count;
        if (page->next) {
            EXPECT_EQ(page->next->number, page->number + 1);
            EXPECT_EQ(page->next->previous, page);
        }
        EXPECT_EQ(PageLine(*page, 1), "P" + std::to_string(page->number) + "L1");
        EXPECT_EQ(PageLine(*page, 23), "P" + std::to_string(page->number) + "L23");
    }
    EXPECT_EQ(count, reader.window.windowSize);
    EXPECT_EQ(reader.window.head->number, reader.window.firstNo);
    EXPECT_EQ(reader.window.tail->number, reader.window.lastNo);
    return {reader.window.firstNo, reader.window.lastNo, reader.window.current->number};
}

struct Move {
    std::uint16_t target;
    WindowState after;
    std::uint32_t opensAfter; // the counting pass opens the text twice
};

struct WindowCase {
    const char* name;
    std::uint16_t records;
    std::vector<Move> moves;
    friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

class Window : public TextFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Window, MovesAsTheRecordsAllow) {
    const WindowCase& c = GetParam();
    Open(MarkedText(10), c.records);
    ASSERT_EQ(reader.totalPages, 10);
    EXPECT_EQ(reader.capacity, c.records);
    reader.window.current = reader.window.head;
    for (const Move& move : c.moves) {
        GoToPage(reader, move.target);
        EXPECT_EQ(Observed(reader), move.after) << "going to page " << move.target;
        EXPECT_EQ(reader.textReadCounts.opens, move.opensAfter) << "going to page " << move.target;
    }
}

const WindowCase windowCases[] = {
    {"Capacity3",
     3,
     {{7, {5, 7, 7}, 2},
      {2, {1, 3, 2}, 3},
      {10, {8, 10, 10}, 3},
      {9, {8, 10, 9}, 3},
      {4, {2, 4, 4}, 4},
      {1, {1, 3, 1}, 5}}},
    {"Capacity1",
     1,
     {{1, {1, 1, 1}, 2},
      {7, {7, 7, 7}, 2},
      {2, {2, 2, 2}, 3},
      {10, {10, 10, 10}, 3},
      {9, {9, 9, 9}, 4},
      {1, {1, 1, 1}, 5}}},
    {"Capacity10HoldsAll", 10, {{7, {1, 10, 7}, 2}, {2, {1, 10, 2}, 2}, {10, {1, 10, 10}, 2}}},
    {"Capacity40HoldsAll", 40, {{7, {1, 10, 7}, 2}, {2, {1, 10, 2}, 2}, {10, {1, 10, 10}, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Capacities, Window, ::testing::ValuesIn(windowCases),
                         [](const auto& info) { return std::string(info.param.name); });

using WholeText = TextFixture;

TEST_F(WholeText, FittingTextIsReadExactlyTwice) {
    Open(MarkedText(10));
    ASSERT_GT(reader.capacity, 10);
    EXPECT_EQ(reader.window.windowSize, 10);
    for (std::uint16_t n : {10, 1, 5, 9, 2, 10, 1})
        GoToPage(reader, n);
    EXPECT_EQ(reader.window.current->number, 1);
    EXPECT_EQ(reader.textReadCounts.opens, 2u);
    EXPECT_EQ(reader.textReadCounts.lines, 2u * 10 * pageLines);
}

TEST_F(WholeText, CapacityComesFromTheFreeHeap) {
    Open(MarkedText(2), 5);
    EXPECT_EQ(reader.capacity, 5);
    EXPECT_EQ(reader.window.windowSize, 2);
}

TEST_F(WholeText, SlidingReadsOnlyThePagesBetween) {
    Open(MarkedText(10), 3);
    const std::uint64_t built = reader.textReadCounts.lines;
    EXPECT_EQ(built, 10u * pageLines + 3u * pageLines);
    GoToPage(reader, 10);
    EXPECT_EQ(reader.textReadCounts.lines, built + 7u * pageLines);
}

TEST_F(WholeText, PendingPieceDroppedWhenRewinding) {
    // Pages 1 and 2 both end inside a long line: going back from page 2 must
    // not begin page 1 with what was left of the line at the end of page 2.
    std::vector<std::string> lines(22, "S");
    lines.push_back(std::string(80, 'x') + std::string(10, 'y'));
    for (int i = 0; i < 21; ++i)
        lines.push_back("T" + std::to_string(i));
    lines.push_back(std::string(80, 'u') + std::string(10, 'v'));
    lines.push_back("LAST");
    Open(CrLfText(lines), 1);
    ASSERT_EQ(reader.totalPages, 3);
    GoToPage(reader, 2);
    EXPECT_EQ(PageLine(*reader.window.current, 1), std::string(10, 'y'));
    EXPECT_EQ(PageLine(*reader.window.current, 23), std::string(80, 'u'));
    GoToPage(reader, 1);
    EXPECT_EQ(PageLine(*reader.window.current, 1), "S");
    EXPECT_EQ(PageLine(*reader.window.current, 23), std::string(80, 'x'));
    GoToPage(reader, 3);
    EXPECT_EQ(PageLine(*reader.window.current, 1), std::string(10, 'v'));
    EXPECT_EQ(PageLine(*reader.window.current, 2), "LAST");
}

TEST_F(WholeText, PagesPast16BitsAreCutAtTheLastNumber) {
    // 65,536 full pages and one line more: the reader keeps page numbers to
    // 16 bits and serves the first 65,535 pages.
    std::string text;
    text.reserve(3u * 23 * 65537);
    for (std::uint32_t i = 0; i < 23u * 65536 + 1; ++i)
        text += "x\r\n";
    Open(text, 3);
    EXPECT_EQ(reader.totalPages, 65535);
    GoToPage(reader, 65535);
    EXPECT_EQ(reader.window.current->number, 65535);
    EXPECT_EQ(reader.window.lastNo, 65535);
    EXPECT_EQ(PageLine(*reader.window.current, 23), "x");
}

// A text of many blocks, of lines of every length up to 300 ended as
// lineEnd says, and its screen lines as the pages show them.
struct LongText {
    std::string bytes;
    std::vector<std::string> screen;
    std::uint64_t lines = 0;
};

LongText MakeLongText(const std::string& lineEnd, std::uint32_t pages = 1500) {
    LongText text;
    for (std::uint32_t k = 0; text.screen.size() < pages * pageLines; ++k) {
        std::string line;
        const std::size_t length = (k * 37u) % 301u;
        for (std::size_t c = 0; c < length; ++c)
            line += static_cast<char>('a' + (k + c) % 26);
        text.bytes += line + lineEnd;
        ++text.lines;
        const std::string kept = line.substr(0, 255);
        if (kept.empty())
            text.screen.emplace_back();
        for (std::size_t at = 0; at < kept.size(); at += screenLineWidth)
            text.screen.push_back(kept.substr(at, screenLineWidth));
    }
    return text;
}

void ExpectWindowShows(const ReaderState& reader, const LongText& text) {
    for (PageRecord* page = reader.window.head; page; page = page->next)
        for (int i = 1; i <= pageLines; ++i) {
            const std::size_t at =
                (page->number - 1u) * pageLines + static_cast<std::size_t>(i - 1);
            ASSERT_EQ(PageLine(*page, i), at < text.screen.size() ? text.screen[at] : "")
                << "page " << page->number << " line " << i;
        }
}

// Far pages are reached from the places the counting pass marked, reading
// only a little of the text before them, and show what reading the whole
// text page by page shows.
class FarPages : public TextFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FarPages, AreReadFromTheCountingPassMarks) {
    const LongText text = MakeLongText(GetParam());
    ASSERT_GT(text.bytes.size(), 8u * 128 * 1024);
    Open(text.bytes, 3);
    const std::uint16_t last = reader.totalPages;
    ASSERT_EQ(last, (text.screen.size() + pageLines - 1) / pageLines);
    EXPECT_GT(reader.textMarks.marks.size(), 8u);
    const std::uint64_t opened = reader.textReadCounts.lines;
    GoToPage(reader, 1400);
    EXPECT_EQ(reader.window.firstNo, 1398);
    EXPECT_EQ(reader.window.lastNo, 1400);
    EXPECT_EQ(reader.window.current->number, 1400);
    ExpectWindowShows(reader, text);
    // Far less than the 1400 pages' lines read one after the other.
    EXPECT_LT(reader.textReadCounts.lines - opened, text.lines / 10);
    for (std::uint16_t target : {std::uint16_t{700}, last, std::uint16_t{2},
                                 static_cast<std::uint16_t>(last - 1), std::uint16_t{900}}) {
        SCOPED_TRACE(target);
        GoToPage(reader, target);
        EXPECT_EQ(reader.window.current->number, target);
        EXPECT_EQ(reader.window.lastNo - reader.window.firstNo + 1, reader.window.windowSize);
        ExpectWindowShows(reader, text);
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, FarPages, ::testing::Values("\r\n", "\n"), [](const auto& info) {
    return std::string(info.param[0] == '\r' ? "Dos" : "Lf");
});

TEST_F(WholeText, EmptyTextBuildsNoPage) {
    Open("");
    EXPECT_EQ(reader.totalPages, 0);
    EXPECT_EQ(reader.window.head, nullptr);
    EXPECT_EQ(reader.window.windowSize, 0);
}

} // namespace
} // namespace textread_test

namespace textread_test {
namespace {

// Pages that would leave the window as soon as they were filled are read
// over: going forward past the window, and back before it to a page past
// the first windowSize, the window shows what sliding page by page shows,
// pieces of a line on both sides of a page boundary included.
class PassedOverPages : public TextFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PassedOverPages, LeaveTheWindowAsSlidingLeavesIt) {
    const LongText text = MakeLongText(GetParam(), 40);
    Open(text.bytes, 3);
    ASSERT_EQ(reader.totalPages, (text.screen.size() + pageLines - 1) / pageLines);
    reader.window.current = reader.window.head;
    std::uint32_t opens = reader.textReadCounts.opens;
    std::uint16_t first = 1;
    for (const std::uint16_t target : {12, 30, 31, 5, 2, 40, 1, 33, 36, 20, 4, 3}) {
        SCOPED_TRACE(target);
        const bool back = target < first;
        GoToPage(reader, target);
        first = reader.window.firstNo;
        EXPECT_EQ(reader.window.current->number, target);
        EXPECT_EQ(reader.window.lastNo - reader.window.firstNo + 1, reader.window.windowSize);
        EXPECT_TRUE(reader.window.firstNo <= target && target <= reader.window.lastNo);
        ExpectWindowShows(reader, text);
        // Going back before the window opens the text again, once.
        EXPECT_EQ(reader.textReadCounts.opens, opens + (back ? 1 : 0));
        opens = reader.textReadCounts.opens;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, PassedOverPages, ::testing::Values("\r\n", "\n", "\r"), [](const auto& info) {
        return std::string(info.param[0] == '\n' ? "Lf" : info.param[1] == '\n' ? "CrLf" : "Cr");
    });

} // namespace
} // namespace textread_test
