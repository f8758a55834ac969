// How much of the manual memory allows: the mode and the limit of lines from
// the free heap figure, and lines that count 102 bytes each.
#include "platform/memory.h"
#include "tests/manual/manual_fixture.h"

namespace manual_test {
namespace {

struct MemoryCase {
    std::uint32_t freeHeap;
    bool whole;
    std::uint16_t maxLines;
};

const MemoryCase memoryCases[] = {
    {612000, false, 6000},
    {612001, true, 6000},
    {101, false, 0},
    {102, false, 1},
    // The quotient is held at 65 535, never cut to fewer lines.
    {65535u * 102, true, 65535},
    {65536u * 102, true, 65535},
    {16u * 1024 * 1024, true, 65535},
};

class Memory : public ManualFixture, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(Memory, ModeAndLimitFromTheFreeHeap) {
    const MemoryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LeaveFreeHeap(c.freeHeap));
    tmbdoc::ReckonMemory(manual);
    EXPECT_EQ(manual.wholeManual, c.whole);
    EXPECT_EQ(manual.maxTextLines, c.maxLines);
    EXPECT_FALSE(manual.allLoaded);
    EXPECT_EQ(manual.loadedFile, 0);
}

INSTANTIATE_TEST_SUITE_P(Manual, Memory, ::testing::ValuesIn(memoryCases),
                         [](const auto& test) { return std::to_string(test.param.freeHeap); });

using TextMemory = ManualFixture;

// With 612001 bytes free, 5999 lines are loaded and every one of them finds
// its memory: a line counts 102 bytes of the figure.
TEST_F(TextMemory, LinesCount102BytesAndLoadingNeverFailsEarlier) {
    std::vector<std::string> lines = {"chapter i"};
    for (int i = 0; i < 7000; ++i)
        lines.push_back(std::string(80, static_cast<char>('a' + i % 26)));
    WriteManual(dir.path(), {{"timbral0.txt", {"T", "CHAPTER I"}}, {"timbral1.txt", lines}});
    ASSERT_NO_FATAL_FAILURE(LeaveFreeHeap(612001));
    tmbdoc::ReckonMemory(manual);
    ASSERT_TRUE(tmbdoc::LoadContents(manual));
    tmbdoc::LoadWholeManual(manual);
    EXPECT_EQ(TextLineCount(), 5999u);
    EXPECT_EQ(manual.textTail->lineNo, 5999);
    EXPECT_EQ(platform::FreeHeap(), 612001u - 5999u * 102u);
    tmbdoc::FreeText(manual);
    EXPECT_EQ(platform::FreeHeap(), 612001u);
}

} // namespace
} // namespace manual_test
