// The keys of tmbtexte through the real binary, all keys given at once: the
// page shown after each key, the beeps, the help page and the page entry.
#include "tests/textread/reader_run.h"

#include "textread/page_record.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace textread_test {

using namespace tmbtexte;
namespace {

struct KeyStep {
    std::string key;
    int page;  // the page shown after it
    int bells; // beeps it gave
};

struct PagingCase {
    const char* name;
    int pages;
    std::uint32_t heapRecords; // 0: the default heap
    std::vector<KeyStep> steps;
    friend void PrintTo(const PagingCase& c, std::ostream* out) { *out << c.name; }
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, ShowsThePageEachKeyLeadsTo) {
    const PagingCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(c.pages));
    std::map<std::string, std::string> env;
    if (c.heapRecords > 0)
        env["TIMBRALE_HEAP"] =
            std::to_string(c.heapRecords * sizeof(PageRecord) + sizeof(PageRecord) / 2);
    std::string keys;
    for (const KeyStep& step : c.steps)
        keys += step.key;
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, keys + escape, env);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(Row(run.steps.at(0), 1).ends_with(Indicator(1)));
    // Each key read is one step of the log; an extended key is one read.
    std::size_t read = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const std::string& key = c.steps[i].key;
        const std::size_t reads =
            key.size() - static_cast<std::size_t>(std::count(key.begin(), key.end(), '\0'));
        int bells = 0;
        for (std::size_t k = 0; k < reads && read + k < run.steps.size(); ++k)
            bells += run.steps[read + k].bells;
        read += reads;
        ASSERT_LT(read, run.steps.size()) << run.result.err;
        const Step& after = run.steps[read];
        const int page = c.steps[i].page;
        EXPECT_EQ(bells, c.steps[i].bells) << "key " << i;
        EXPECT_TRUE(Row(after, 1).ends_with(Indicator(page)))
            << "key " << i << ": " << Row(after, 1);
        EXPECT_EQ(Row(after, 2), Mark(page, 1)) << "key " << i;
        EXPECT_EQ(Row(after, 24), Mark(page, 23)) << "key " << i;
    }
    EXPECT_EQ(run.steps.size(), read + 2);
}

const std::vector<KeyStep> onePage = {
    {home, 1, 1}, {end, 1, 1}, {pageUp, 1, 1}, {pageDown, 1, 1}, {"G", 1, 1},           {"O", 1, 1},
    {"I", 1, 1},  {"Q", 1, 1}, {"q", 1, 1},    {"x", 1, 1},      {Extended(0x48), 1, 1}};
const std::vector<KeyStep> threePages = {
    {pageDown, 2, 0}, {pageDown, 3, 0}, {pageDown, 3, 1}, {end, 3, 1},  {pageUp, 2, 0},
    {home, 1, 0},     {home, 1, 1},     {pageUp, 1, 1},   {end, 3, 0},  {"G", 1, 0},
    {"Q", 2, 0},      {"O", 3, 0},      {"I", 2, 0},      {"q", 2, 1},  {"15", 2, 0},
    {"24", 2, 1},     {"00", 2, 1},     {"09", 2, 0},     {"23", 2, 0}, {"1" + pageDown, 3, 1},
    {"3", 3, 1}};
const std::vector<KeyStep> tenPages = {
    {end, 10, 0},   {home, 1, 0},   {pageDown, 2, 0}, {"\r7\r", 7, 0},   {pageUp, 6, 0},
    {pageUp, 5, 0}, {pageUp, 4, 0}, {"\r2\r", 2, 0},  {"\r10\r", 10, 0}, {pageUp, 9, 0},
    {pageUp, 8, 0}, {pageUp, 7, 0}, {home, 1, 0},     {"\r9\r", 9, 0},   {f1 + "x", 9, 0}};

const PagingCase pagingCases[] = {
    {"OnePageRefusesEveryMove", 1, 0, onePage}, {"ThreePages", 3, 0, threePages},
    {"ThreePagesOneRecord", 3, 1, threePages},  {"TenPagesOneRecord", 10, 1, tenPages},
    {"TenPagesThreeRecords", 10, 3, tenPages},  {"TenPagesAllHeld", 10, 0, tenPages},
};

INSTANTIATE_TEST_SUITE_P(Keys, Paging, ::testing::ValuesIn(pagingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageEntry, OnlyANumberOfAPageEndsIt) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(5));
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, "\r77\r3\r" + escape);
    ASSERT_EQ(run.steps.size(), 8u) << run.result.err;
    const std::string statusLine = Row(run.steps[0], 25);
    // Return: the prompt on row 25, the cursor in column 15.
    EXPECT_EQ(Row(run.steps[1], 25), "Page number ?");
    EXPECT_EQ(Row(run.steps[2], 25), "Page number ? 7");
    EXPECT_EQ(Row(run.steps[3], 25), "Page number ? 77");
    // 77 is no page: two beeps, the entry starts again over the digits.
    EXPECT_EQ(run.steps[3].bells, 2);
    EXPECT_EQ(Row(run.steps[4], 25), "Page number ? 77");
    EXPECT_EQ(Row(run.steps[5], 25), "Page number ? 37");
    EXPECT_EQ(run.steps[5].bells, 0);
    // Page 3, and the status line back.
    EXPECT_EQ(Row(run.steps[6], 25), statusLine);
    EXPECT_TRUE(Row(run.steps[6], 1).ends_with(Indicator(3)));
    EXPECT_EQ(Row(run.steps[6], 2), Mark(3, 1));
}

TEST(PageEntry, RefusedEntriesBeepTwice) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(5));
    // An empty entry, 0, a number past 32 bits, then a letter and an extended
    // key that are ignored before 4. In the second entry 12 of the 14 digits
    // are kept: 000000000000 is no page, and the 2 typed after them is lost.
    const std::string keys = "\r"
                             "\r"
                             "0\r"
                             "99999999999\r"
                             "a" +
                             Extended(0x48) +
                             "4\r"
                             "\r"
                             "00000000000002\r"
                             "5\r" +
                             escape;
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, keys);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<int> bells;
    std::vector<std::string> pages;
    for (const Step& step : run.steps) {
        if (step.bells > 0)
            bells.push_back(step.bells);
        const std::string& row = Row(step, 1);
        const std::string indicator = row.size() > 68 ? row.substr(68) : "";
        if (pages.empty() || indicator != pages.back())
            pages.push_back(indicator);
    }
    EXPECT_EQ(bells, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(pages, (std::vector<std::string>{Indicator(1), Indicator(4), Indicator(5), ""}));
    EXPECT_EQ(Row(run.steps.at(run.steps.size() - 4), 25), "Page number ? 000000000000");
}

TEST(Help, ShowsTheHelpPageThenThePageAgain) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(3));
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, pageDown + ";" + "z" + escape);
    ASSERT_EQ(run.steps.size(), 5u) << run.result.err;
    const Step& page2 = run.steps[1];
    const Step& help = run.steps[2];
    const std::vector<std::string> expected = {
        "",
        "                        Help menu",
        "",
        "",
        "F1 = this page.",
        "",
        "PGUP = previous page.",
        "PGDN = next page.",
        "Home = first page.",
        "End = last page.",
        "Return = displays a chosen page.",
        "",
        "Tab = Vocal reading of the current page number.",
        "Space bar = Repeats the vocal reading of the current page.",
        "01 to 23 = vocal reading of the chosen line.",
        "",
        "Escape = Exits the program and returns to DOS.",
        "",
        "",
        "          Press a key...",
    };
    for (int i = 1; i <= 20; ++i) {
        const std::string& line = expected[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(Row(help, i + 1), line.empty() ? "" : std::string(9, ' ') + line);
    }
    for (int r = 22; r <= 24; ++r)
        EXPECT_EQ(Row(help, r), "");
    EXPECT_EQ(Row(help, 1), Row(page2, 1));
    EXPECT_EQ(Row(help, 25), Row(page2, 25));
    EXPECT_EQ(help.bells, 0);
    EXPECT_EQ(run.steps[3].screen, page2.screen);
}

TEST(Help, ExtendedKeyLeavingHelpActsOnThePage) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(3));
    // The help page takes the 00h of PgDn; its scan code moves to page 2.
    const ReaderRun run = RunReader(dir, {"TEXT.TXT"}, f1 + pageDown + escape);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(Row(run.steps.at(run.steps.size() - 2), 1).ends_with(Indicator(2)));
}

} // namespace
} // namespace textread_test

namespace textread_test {
namespace {

// Escape ends the program from the reading state only: on the help page it
// is the key that leaves the help, in the page entry it is ignored.
TEST(EscapeKey, OnlyTheReadingStateEndsWithIt) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "TEXT.TXT", MarkedText(3));
    const ReaderRun run =
        RunReader(dir, {"TEXT.TXT"}, f1 + escape + "\r" + escape + "3\r" + escape);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_EQ(run.steps.size(), 8u) << run.result.err;
    // After the help page, page 1 again.
    EXPECT_EQ(Row(run.steps[2], 1).substr(68), "Page:     1");
    EXPECT_EQ(Row(run.steps[2], 2), "P1L1");
    // Escape in the entry: no echo, no beep; 3 then lands in column 15.
    EXPECT_EQ(Row(run.steps[4], 25), "Page number ?");
    EXPECT_EQ(run.steps[3].bells + run.steps[4].bells, 0);
    EXPECT_EQ(Row(run.steps[5], 25), "Page number ? 3");
    EXPECT_EQ(Row(run.steps[6], 1).substr(68), "Page:     3");
    EXPECT_EQ(Row(run.steps[6], 2), "P3L1");
    for (const std::string& row : run.Last().screen)
        EXPECT_EQ(row, "");
}

// The page indicator: "Page: " and the number right-aligned in five columns,
// in columns 69 to 79 of row 1.
TEST(PageIndicator, FiveColumnsEndingAtColumn79) {
    testsupport::TempDir dir;
    std::string text;
    for (int i = 0; i < 23 * 10000; ++i)
        text += "x\r\n";
    testsupport::WriteBytes(dir / "TEXT.TXT", text);
    const ReaderRun run =
        RunReader(dir, {"TEXT.TXT"}, pageDown + "\r12\r" + "\r123\r" + end + escape);
    ASSERT_EQ(run.steps.size(), 13u) << run.result.err;
    const struct {
        std::size_t step;
        const char* indicator;
    } shown[] = {{0, "Page:     1"},
                 {1, "Page:     2"},
                 {5, "Page:    12"},
                 {10, "Page:   123"},
                 {11, "Page: 10000"}};
    for (const auto& [step, indicator] : shown) {
        const std::string& row = Row(run.steps[step], 1);
        ASSERT_EQ(row.size(), 79u) << row;
        EXPECT_EQ(row.substr(68), indicator);
    }
}

} // namespace
} // namespace textread_test
