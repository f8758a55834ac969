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
WindowState Observed() {
    EXPECT_EQ(window.head->previous, nullptr);
    EXPECT_EQ(window.tail->next, nullptr);
    std::uint16_t count = 0;
    for (PageRecord* page = window.head; page; page = page->next) {
        ++count;
        if (page->next) {
            EXPECT_EQ(page->next->number, page->number + 1);
            EXPECT_EQ(page->next->previous, page);
        }
        EXPECT_EQ(PageLine(*page, 1), "P" + std::to_string(page->number) + "L1");
        EXPECT_EQ(PageLine(*page, 23), "P" + std::to_string(page->number) + "L23");
    }
    EXPECT_EQ(count, window.windowSize);
    EXPECT_EQ(window.head->number, window.firstNo);
    EXPECT_EQ(window.tail->number, window.lastNo);
    return {window.firstNo, window.lastNo, window.current->number};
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
    ASSERT_EQ(totalPages, 10);
    EXPECT_EQ(capacity, c.records);
    window.current = window.head;
    for (const Move& move : c.moves) {
        GoToPage(move.target);
        EXPECT_EQ(Observed(), move.after) << "going to page " << move.target;
        EXPECT_EQ(textReadCounts.opens, move.opensAfter) << "going to page " << move.target;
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
    ASSERT_GT(capacity, 10);
    EXPECT_EQ(window.windowSize, 10);
    for (std::uint16_t n : {10, 1, 5, 9, 2, 10, 1})
        GoToPage(n);
    EXPECT_EQ(window.current->number, 1);
    EXPECT_EQ(textReadCounts.opens, 2u);
    EXPECT_EQ(textReadCounts.lines, 2u * 10 * pageLines);
}

TEST_F(WholeText, CapacityComesFromTheFreeHeap) {
    Open(MarkedText(2), 5);
    EXPECT_EQ(capacity, 5);
    EXPECT_EQ(window.windowSize, 2);
}

TEST_F(WholeText, SlidingReadsOnlyThePagesBetween) {
    Open(MarkedText(10), 3);
    const std::uint64_t built = textReadCounts.lines;
    EXPECT_EQ(built, 10u * pageLines + 3u * pageLines);
    GoToPage(10);
    EXPECT_EQ(textReadCounts.lines, built + 7u * pageLines);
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
    ASSERT_EQ(totalPages, 3);
    GoToPage(2);
    EXPECT_EQ(PageLine(*window.current, 1), std::string(10, 'y'));
    EXPECT_EQ(PageLine(*window.current, 23), std::string(80, 'u'));
    GoToPage(1);
    EXPECT_EQ(PageLine(*window.current, 1), "S");
    EXPECT_EQ(PageLine(*window.current, 23), std::string(80, 'x'));
    GoToPage(3);
    EXPECT_EQ(PageLine(*window.current, 1), std::string(10, 'v'));
    EXPECT_EQ(PageLine(*window.current, 2), "LAST");
}

TEST_F(WholeText, PagesPast16BitsAreCutAtTheLastNumber) {
    // 65,536 full pages and one line more: the reader keeps page numbers to
    // 16 bits and serves the first 65,535 pages.
    std::string text;
    text.reserve(3u * 23 * 65537);
    for (std::uint32_t i = 0; i < 23u * 65536 + 1; ++i)
        text += "x\r\n";
    Open(text, 3);
    EXPECT_EQ(totalPages, 65535);
    GoToPage(65535);
    EXPECT_EQ(window.current->number, 65535);
    EXPECT_EQ(window.lastNo, 65535);
    EXPECT_EQ(PageLine(*window.current, 23), "x");
}

TEST_F(WholeText, EmptyTextBuildsNoPage) {
    Open("");
    EXPECT_EQ(totalPages, 0);
    EXPECT_EQ(window.head, nullptr);
    EXPECT_EQ(window.windowSize, 0);
}

} // namespace
} // namespace textread_test
