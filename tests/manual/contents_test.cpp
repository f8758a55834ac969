// The contents: headings recognised one after the other by the match-key
// substring test, the chapter of every line, the limits of the file.
#include "tests/manual/manual_fixture.h"

#include <string>
#include <vector>

namespace manual_test {
namespace {

TEST(MatchKey, CutsDropsSpacesAndCapitalises) {
    EXPECT_EQ(tmbdoc::MatchKey("chapter  i  Intro"), "CHAPTERIINTRO");
    // Blanks alone give an empty key, not a key of spaces.
    EXPECT_EQ(tmbdoc::MatchKey("  "), "");
    // a-z and a with diaeresis only.
    EXPECT_EQ(tmbdoc::MatchKey("\x84t\x82 d\x82j\x85"), "\x8ET\x82"
                                                        "D\x82J\x85");
    // The key is made of the first 80 characters.
    EXPECT_EQ(tmbdoc::MatchKey(std::string(80, 'a') + "b"), std::string(80, 'A'));
    // The cut to 80 characters comes before the spaces are dropped: the 79 spaces and the a fill
    // the 80, so b is lost. Dropping the spaces first would give AB.
    EXPECT_EQ(tmbdoc::MatchKey(std::string(79, ' ') + "ab"), "A");
}

// The heading lines found (entries 1 to 20 of headingLine, trailing zeros
// left out) and the chapter of each contents line.
struct HeadingCase {
    const char* name;
    std::vector<std::string> contents;
    // Place k - 1 holds the contents line, counted from 1, on which heading k was found.
    std::vector<int> headings;
    // One number for each contents line; 0 is expected for an empty line and for a line before the
    // first heading.
    std::vector<int> chapters;
};

// The order is that of the search, which is why the driver numbers do not rise; another order
// would change which headings are found. Case and spacing differ between the entries and vanish in
// the match key.
std::vector<std::string> AllHeadings() {
    return {"CHAPTER I",
            "CHAPTER II",
            "CHAPTER III",
            "CHAPTER IV",
            "CHAPTER V",
            "CHAPTER VI",
            "CHAPTER VII",
            "CHAPTER VIII",
            "ANNEX A",
            "annex b",
            "Annex C",
            "ANNEX D",
            "Synthesizer driver number 5",
            "SYNTHESIZER DRIVER NUMBER 12",
            "synthesizer driver number 4",
            "SYNTHESIZER DRIVER NUMBER16",
            "synthesizer  driver  number 8",
            "SYNTHESIZER DRIVER NUMBER 17",
            "SYNTHESIZER DRIVER NUMBER 15",
            "SYNTHESIZER DRIVER NUMBER 18"};
}

// Only the next heading is sought, so each expected list follows from the key wanted at that
// moment. With heading 1 found, the search wants CHAPTERII: the key CHAPTERIII contains it and
// becomes heading 2, while CHAPTERIV does not and stays in the chapter before. ANNEX or
// SYNTHESIZERDRIVERNUMBER may stand in place of CHAPTER, so "annex i" serves as heading 1.
const HeadingCase headingCases[] = {
    {"FirstHeadingWithSpacesAndLowerCase",
     {"Title", "", "chapter  i  the start", "entry", "", "Chapter 1 is no heading"},
     {3},
     {0, 0, 1, 1, 0, 1}},
    {"MissingSecondHeadingStopsTheLaterOnes",
     {"CHAPTER I", "a", "ANNEX A", "b", "CHAPTER IV", "c"},
     {1},
     {1, 1, 1, 1, 1, 1}},
    {"ChapterThreeTakenForTheMissingTwo",
     {"CHAPTER I", "a", "CHAPTER III", "b", "CHAPTER IV", "CHAPTER III again"},
     {1, 3, 6},
     {1, 1, 2, 2, 2, 3}},
    {"OneHeadingALine", {"CHAPTER I CHAPTER II", "CHAPTER II"}, {1, 2}, {1, 2}},
    {"AnyOfTheThreeWordsForAnyFile",
     {"annex i", "synthesizer driver number II", "Chapter A"},
     {1, 2},
     {1, 2, 2}},
    {"HeadingAnywhereInTheLine", {"see chapter i here", "x"}, {1}, {1, 1}},
    {"NoHeadingAtAll", {"a", "", "b"}, {}, {0, 0, 0}},
    {"EmptyContents", {}, {}, {}},
};

class Headings : public ManualFixture, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Headings, RecognisedInOrder) {
    const HeadingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load({{"timbral0.txt", c.contents}}, false));
    ASSERT_EQ(manual.contentsLineCount, c.contents.size());
    std::vector<int> headings;
    for (int k = 1; k <= 20; ++k)
        headings.push_back(manual.headingLine[static_cast<std::size_t>(k)]);
    // Only zeros at the end go; a heading missed before a later one would stay as 0 and fail the
    // comparison.
    while (!headings.empty() && headings.back() == 0)
        headings.pop_back();
    EXPECT_EQ(headings, c.headings);
    std::vector<int> chapters;
    for (std::uint16_t i = 1; i <= manual.contentsLineCount; ++i)
        chapters.push_back(manual.contents[i].chapter);
    EXPECT_EQ(chapters, c.chapters);
}

INSTANTIATE_TEST_SUITE_P(Contents, Headings, ::testing::ValuesIn(headingCases),
                         [](const auto& test) { return std::string(test.param.name); });

using ContentsFile = ManualFixture;

TEST_F(ContentsFile, AllTwentyHeadingsInTableOrder) {
    std::vector<std::string> lines;
    for (const std::string& heading : AllHeadings()) {
        lines.push_back(heading);
        lines.push_back("  entry of " + heading);
        lines.push_back("");
    }
    ASSERT_NO_FATAL_FAILURE(Load({{"timbral0.txt", lines}}, false));
    for (std::uint8_t k = 1; k <= 20; ++k) {
        EXPECT_EQ(manual.headingLine[k], 3 * k - 2) << "heading " << int(k);
        EXPECT_EQ(manual.contents[3 * k - 1].chapter, k);
        EXPECT_EQ(manual.contents[3 * k].chapter, 0);
    }
}

TEST_F(ContentsFile, AtMost550LinesOfAtMost80Characters) {
    std::vector<std::string> lines(600, "line");
    lines[0] = std::string(100, 'x');
    lines[549] = "the last";
    lines[550] = "CHAPTER I";
    ASSERT_NO_FATAL_FAILURE(Load({{"timbral0.txt", lines}}, false));
    EXPECT_EQ(manual.contentsLineCount, 550);
    EXPECT_EQ(tmbdoc::View(manual.contents[1].text), std::string(80, 'x'));
    EXPECT_EQ(tmbdoc::View(manual.contents[550].text), "the last");
    EXPECT_EQ(manual.headingLine[1], 0);
}

TEST_F(ContentsFile, LoadFailsWhenTheContentsCannotBeOpened) {
    manual.docDir = "NOSUCH\\";
    EXPECT_FALSE(tmbdoc::LoadContents(manual));
}

} // namespace
} // namespace manual_test
