// The text of the chapters and its links from the contents: the single
// forward pass in both memory modes, loading on demand, the release of the
// text, and the limit of lines.
#include "tests/manual/manual_fixture.h"

#include "platform/dos_files.h"

namespace manual_test {
namespace {

// A contents of two chapters with two entries each.
const std::vector<std::string> twoChapters = {"THE MANUAL",       "",         "CHAPTER I: START",
                                              "  First",          "  Second", "",
                                              "CHAPTER II: MORE", "  Third",  "  Fourth"};

ManualFiles TwoChapters(std::vector<std::string> one, std::vector<std::string> two) {
    return {{"timbral0.txt", twoChapters}, {"timbral1.txt", one}, {"timbral2.txt", two}};
}

const std::vector<std::string> goodOne = {"Chapter I: start", "text", "FIRST", "x", "second", "y"};
const std::vector<std::string> goodTwo = {"chapter ii: more", "third", "z", "fourth"};

using Linking = ManualFixture;

TEST_F(Linking, WholeManualLinksEveryEntryInOneForwardPass) {
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters(goodOne, goodTwo), true));
    EXPECT_TRUE(manual.allLoaded);
    EXPECT_EQ(manual.loadedFile, tmbdoc::wholeManualLoaded);
    EXPECT_EQ(TextLineCount(), goodOne.size() + goodTwo.size());
    const std::vector<std::string> linked = {LinkedPlace(1), LinkedPlace(3), LinkedPlace(4),
                                             LinkedPlace(5), LinkedPlace(7), LinkedPlace(8),
                                             LinkedPlace(9)};
    EXPECT_EQ(linked, (std::vector<std::string>{"-", "I:1", "I:3", "I:5", "II:1", "II:2", "II:4"}));
    EXPECT_EQ(LinkedText(4), "FIRST");
}

// Contents line 1 is never linked in whole-manual mode, even when it is the
// first heading.
TEST_F(Linking, WholeManualStartsAtContentsLineTwo) {
    ASSERT_NO_FATAL_FAILURE(
        Load({{"timbral0.txt", {"CHAPTER I", "  First"}}, {"timbral1.txt", {"chapter i", "first"}}},
             true));
    EXPECT_EQ(LinkedPlace(1), "-");
    EXPECT_EQ(LinkedPlace(2), "I:2");
}

TEST_F(Linking, UnmatchedEntryHoldsUpEveryLaterOne) {
    ASSERT_NO_FATAL_FAILURE(
        Load(TwoChapters({"Chapter I: start", "second", "first", "other"}, goodTwo), true));
    EXPECT_EQ(LinkedPlace(3), "I:1");
    EXPECT_EQ(LinkedPlace(4), "I:3");
    // "Second" came before "First" in the file: it, and chapter II, stay
    // unlinked.
    for (std::uint16_t n : {5, 7, 8, 9})
        EXPECT_EQ(LinkedPlace(n), "-") << "contents line " << n;
}

TEST_F(Linking, MissingChapterFileHoldsUpTheLaterChapters) {
    ManualFiles files = TwoChapters(goodOne, goodTwo);
    files.erase("timbral1.txt");
    ASSERT_NO_FATAL_FAILURE(Load(files, true));
    EXPECT_EQ(TextLineCount(), goodTwo.size());
    for (std::uint16_t n : {3, 4, 5, 7, 8, 9})
        EXPECT_EQ(LinkedPlace(n), "-") << "contents line " << n;
}

// The pass runs on into the next chapter's entries: a line of file I that
// matches chapter II's heading takes its link, and the rest of chapter II
// follows from there.
TEST_F(Linking, EntryLinkedToALineOfAnotherFile) {
    ASSERT_NO_FATAL_FAILURE(Load(
        TwoChapters({"Chapter I: start", "first", "second", "CHAPTER II: MORE", "third"}, goodTwo),
        true));
    EXPECT_EQ(LinkedPlace(7), "I:4");
    EXPECT_EQ(LinkedPlace(8), "I:5");
    EXPECT_EQ(LinkedPlace(9), "II:4");
}

TEST_F(Linking, OnDemandLoadsOneChapterFromItsHeading) {
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters(goodOne, goodTwo), false));
    EXPECT_FALSE(manual.allLoaded);
    EXPECT_EQ(manual.loadedFile, 0);
    EXPECT_EQ(TextLineCount(), 0u);
    tmbdoc::EnsureChapterLoaded(manual, 2);
    EXPECT_EQ(manual.loadedFile, 2);
    EXPECT_EQ(TextPlaces(), (std::vector<std::string>{"II:1", "II:2", "II:3", "II:4"}));
    EXPECT_EQ(LinkedPlace(7), "II:1");
    EXPECT_EQ(LinkedPlace(9), "II:4");
    // Loading it again changes nothing.
    const tmbdoc::TextLine* head = manual.textHead;
    tmbdoc::EnsureChapterLoaded(manual, 2);
    EXPECT_EQ(manual.textHead, head);
    // Another chapter takes its place; no contents line leads to a released
    // line.
    tmbdoc::EnsureChapterLoaded(manual, 1);
    EXPECT_EQ(manual.loadedFile, 1);
    EXPECT_EQ(TextLineCount(), goodOne.size());
    EXPECT_EQ(LinkedPlace(4), "I:3");
    for (std::uint16_t n : {7, 8, 9})
        EXPECT_EQ(LinkedPlace(n), "-") << "contents line " << n;
}

TEST_F(Linking, OnDemandHeadingMatchingOnlyTheThirdLine) {
    ASSERT_NO_FATAL_FAILURE(
        Load(TwoChapters({"free text", "more free text", "CHAPTER I: START", "first", "second"},
                         goodTwo),
             false));
    tmbdoc::EnsureChapterLoaded(manual, 1);
    EXPECT_EQ(LinkedPlace(3), "I:3");
    EXPECT_EQ(LinkedPlace(4), "I:4");
    EXPECT_EQ(LinkedPlace(5), "I:5");
}

TEST_F(Linking, OnDemandHeadingMatchingNoLine) {
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters({"Introduction", "first", "second"}, goodTwo), false));
    tmbdoc::EnsureChapterLoaded(manual, 1);
    EXPECT_EQ(TextLineCount(), 3u);
    for (std::uint16_t n : {3, 4, 5})
        EXPECT_EQ(LinkedPlace(n), "-") << "contents line " << n;
}

TEST_F(Linking, OnDemandMissingFileLoadsNothing) {
    ManualFiles files = TwoChapters(goodOne, goodTwo);
    files.erase("timbral2.txt");
    ASSERT_NO_FATAL_FAILURE(Load(files, false));
    tmbdoc::EnsureChapterLoaded(manual, 1);
    tmbdoc::EnsureChapterLoaded(manual, 2);
    EXPECT_EQ(manual.loadedFile, 1);
    EXPECT_EQ(TextLineCount(), goodOne.size());
}

TEST_F(Linking, LinesCutAt80AndMatchedOnTheCut) {
    const std::string longEntry(90, 'e');
    ASSERT_NO_FATAL_FAILURE(Load({{"timbral0.txt", {"T", "CHAPTER I", longEntry}},
                                  {"timbral1.txt", {"chapter i", std::string(85, 'E')}}},
                                 true));
    EXPECT_EQ(LinkedText(3), std::string(80, 'E'));
}

// Loading stops when lineTotal, counted from 1, reaches maxTextLines.
TEST_F(Linking, LoadingStopsAtTheLimitOfLines) {
    std::vector<std::string> many = {"Chapter I: start", "first", "second"};
    for (int i = 0; i < 20; ++i)
        many.push_back("line " + std::to_string(i));
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters(many, goodTwo), true, 10));
    EXPECT_EQ(TextLineCount(), 9u);
    EXPECT_EQ(LinkedPlace(5), "I:3");
    EXPECT_EQ(LinkedPlace(7), "-");
    tmbdoc::FreeText(manual);
    manual.allLoaded = false;
    tmbdoc::EnsureChapterLoaded(manual, 1);
    EXPECT_EQ(TextLineCount(), 9u);
}

TEST_F(Linking, FreeTextReleasesEveryLineAndLink) {
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters(goodOne, goodTwo), true));
    tmbdoc::FreeText(manual);
    EXPECT_EQ(manual.loadedFile, 0);
    EXPECT_EQ(manual.textHead, nullptr);
    EXPECT_EQ(manual.textTail, nullptr);
    for (std::uint16_t n = 1; n <= manual.contentsLineCount; ++n)
        EXPECT_EQ(LinkedPlace(n), "-");
}

TEST_F(Linking, FilesFoundWhateverTheirCase) {
    ManualFiles files = {
        {"TIMBRAL0.TXT", twoChapters}, {"Timbral1.Txt", goodOne}, {"timbral2.TXT", goodTwo}};
    ASSERT_NO_FATAL_FAILURE(Load(files, true));
    EXPECT_EQ(TextLineCount(), goodOne.size() + goodTwo.size());
}

// A directory or a hidden file of a chapter file's name is not found: that
// chapter is missing, the others load.
TEST_F(Linking, WholeManualTakesOrdinaryFilesOnly) {
    ManualFiles files = TwoChapters(goodOne, goodTwo);
    files["timbral3.txt"] = {"chapter iii"};
    files.erase("timbral1.txt");
    WriteManual(dir.path(), files);
    std::filesystem::create_directory(dir / "timbral1.txt");
    std::uint8_t attributes = 0;
    if (platform::SetFileAttributes("timbral2.txt", platform::attrHidden) != platform::dosOk ||
        platform::GetFileAttributes("timbral2.txt", attributes) != platform::dosOk ||
        attributes != platform::attrHidden)
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    ASSERT_NO_FATAL_FAILURE(Load({}, true));
    EXPECT_EQ(TextPlaces(), std::vector<std::string>{"III:1"});
}

TEST_F(Linking, UnreadableChapterLoadsNothing) {
    ASSERT_NO_FATAL_FAILURE(Load(TwoChapters(goodOne, goodTwo), false));
    std::filesystem::permissions(dir / "timbral1.txt", std::filesystem::perms::none);
    if (std::FILE* probe = std::fopen((dir / "timbral1.txt").c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "files stay readable for this user";
    }
    tmbdoc::EnsureChapterLoaded(manual, 1);
    EXPECT_EQ(TextLineCount(), 0u);
    EXPECT_EQ(LinkedPlace(3), "-");
}

} // namespace
} // namespace manual_test
