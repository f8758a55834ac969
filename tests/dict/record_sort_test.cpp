// The sort of the temporary file on the disk: the order of the procedure,
// equal keys included, its key reads, and a bounded nesting on inputs built
// to drive the middle pivot to its worst case.
#include "dict/record_sort.h"

#include "platform/dos_files.h"
#include "tests/dict/dict_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pthread.h>
#include <random>

namespace {

using namespace tmbdicnv;

using dicttest::TestEntry;

class RecordSortTest : public ::testing::Test {
  protected:
    // Sorts the entries through the file and gives back the file's records.
    std::vector<TestEntry> SortOnDisk(const std::vector<TestEntry>& entries) {
        testsupport::WriteBytes(drive.path() / "SORT.TPR", dicttest::TempFileBytes(entries));
        platform::FileHandle file;
        EXPECT_EQ(platform::OpenFile("SORT.TPR", platform::OpenMode::readWrite, file),
                  platform::dosOk);
        counters = SortCounters{};
        QuickSortRecords(file, 0, static_cast<std::int32_t>(entries.size()) - 1, counters);
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        return dicttest::EntriesOf(testsupport::ReadBytes(drive.path() / "SORT.TPR"));
    }

    // The file sort against the in-memory procedure: same records in the same
    // places, and one key read from the file for every key the procedure looks at.
    void ExpectSameAsReference(const std::vector<TestEntry>& entries) {
        std::vector<TestEntry> expected = entries;
        dicttest::ReferenceStats stats;
        dicttest::ReferenceSort(expected, stats);
        EXPECT_EQ(SortOnDisk(entries), expected);
        EXPECT_EQ(counters.keyReads, stats.keyReads);
    }

    dicttest::MappedDrive drive;
    SortCounters counters;
};

TEST_F(RecordSortTest, KeysCompareAsUnsignedBytesPrefixFirst) {
    const std::vector<std::string> ordered = {
        "",   std::string("\0", 1), " a",   "ab",  "ab ", "abc", "abcd", "b",
        "zz", "\x82t\x82",          "\x84", "\xFF"};
    for (std::size_t a = 0; a < ordered.size(); ++a) {
        for (std::size_t b = 0; b < ordered.size(); ++b)
            EXPECT_EQ(KeyBefore(ordered[a], ordered[b]), a < b) << a << " " << b;
    }
    std::vector<TestEntry> entries;
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        entries.push_back({*it, "v"});
    std::vector<TestEntry> sorted = SortOnDisk(entries);
    ASSERT_EQ(sorted.size(), ordered.size());
    for (std::size_t k = 0; k < ordered.size(); ++k)
        EXPECT_EQ(sorted[k].key, ordered[k]);
}

TEST_F(RecordSortTest, EqualKeysEndWhereTheProcedureLeavesThem) {
    // Three equal keys come out reversed: the order is the procedure's, not
    // the source's.
    const std::vector<TestEntry> same = {{"x", "1"}, {"x", "2"}, {"x", "3"}};
    EXPECT_EQ(SortOnDisk(same), (std::vector<TestEntry>{{"x", "3"}, {"x", "2"}, {"x", "1"}}));

    const std::vector<std::string> keys = {"", "a", "ab", "ab ", "abc", "b", "\x82", "a"};
    std::mt19937 random(1234);
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + static_cast<int>(random() % 120);
        std::vector<TestEntry> entries;
        for (int k = 0; k < n; ++k)
            entries.push_back({keys[random() % keys.size()], std::to_string(k)});
        SCOPED_TRACE(round);
        ExpectSameAsReference(entries);
    }
}

TEST_F(RecordSortTest, WordsWithSharedBeginningsAndDuplicates) {
    const std::vector<std::string> stems = {"con", "contre", "cont", "pre", "pr\x82", "\x82t"};
    const std::vector<std::string> endings = {"", "e", "es", "er", "ion", "ions", "ais"};
    std::mt19937 random(99);
    std::vector<TestEntry> entries;
    for (int k = 0; k < 3000; ++k) {
        entries.push_back({stems[random() % stems.size()] + endings[random() % endings.size()],
                           std::to_string(k)});
    }
    ExpectSameAsReference(entries);
}

// Keys alike in their first 7 to 17 characters, some with 00h or FFh among
// them, in all lengths from one beginning: the order is decided at every
// place of a key, and between a key and its beginnings.
TEST_F(RecordSortTest, KeysAlikeInTheirFirstCharacters) {
    const std::string base = std::string("prononcia") + '\0' + "tion\xFF" + "sment";
    std::vector<std::string> keys;
    for (std::size_t length = 6; length <= base.size(); ++length) {
        keys.push_back(base.substr(0, length));
        std::string changed = base.substr(0, length);
        changed[length - 1] = static_cast<char>(changed[length - 1] + 1);
        keys.push_back(changed);
        keys.push_back(base.substr(0, length - 1) + '\0');
    }
    std::mt19937 random(15);
    std::vector<TestEntry> entries;
    for (int k = 0; k < 2000; ++k)
        entries.push_back({keys[random() % keys.size()], std::to_string(k)});
    ExpectSameAsReference(entries);
}

// More records than the disk cache holds (16 MiB, 32 768 records): the first
// partitions run on the file, the parts that fit the cache through the index.
TEST_F(RecordSortTest, AFileSeveralTimesLargerThanTheCache) {
    const std::vector<std::string> stems = {"a", "ab", "abc", "b", "ba", "\x82", "z", ""};
    std::mt19937 random(7);
    std::vector<TestEntry> entries;
    for (int k = 0; k < 3 * 32768 + 77; ++k) {
        entries.push_back(
            {stems[random() % stems.size()] + std::to_string(random() % 20000), std::to_string(k)});
    }
    ExpectSameAsReference(entries);
}

// A file open on two handles is not in the cache: a part small enough is read
// into memory and sorted there, a larger one partitioned record by record on
// the disk first; either way to the same order, after the same key reads.
TEST_F(RecordSortTest, AFileOpenTwiceIsSortedTheSame) {
    for (const int count : {700, 2 * 8192 + 300}) {
        SCOPED_TRACE(count);
        std::vector<TestEntry> entries;
        std::mt19937 random(5);
        for (int k = 0; k < count; ++k)
            entries.push_back(
                {dicttest::NumberKey(static_cast<int>(random() % 300)), std::to_string(k)});
        std::vector<TestEntry> expected = entries;
        dicttest::ReferenceStats stats;
        dicttest::ReferenceSort(expected, stats);
        testsupport::WriteBytes(drive.path() / "TWICE.TPR", dicttest::TempFileBytes(entries));
        platform::FileHandle file, other;
        ASSERT_EQ(platform::OpenFile("TWICE.TPR", platform::OpenMode::readWrite, file),
                  platform::dosOk);
        ASSERT_EQ(platform::OpenFile("TWICE.TPR", platform::OpenMode::readOnly, other),
                  platform::dosOk);
        counters = SortCounters{};
        QuickSortRecords(file, 0, static_cast<std::int32_t>(entries.size()) - 1, counters);
        EXPECT_EQ(counters.keyReads, stats.keyReads);
        ASSERT_EQ(platform::CloseFile(other), platform::dosOk);
        ASSERT_EQ(platform::CloseFile(file), platform::dosOk);
        EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(drive.path() / "TWICE.TPR")),
                  expected);
    }
}

TEST_F(RecordSortTest, SortedAndReversedInputs) {
    for (bool reversed : {false, true}) {
        std::vector<TestEntry> entries;
        for (int k = 0; k < 500; ++k)
            entries.push_back({dicttest::NumberKey(reversed ? 500 - k : k), "v"});
        ExpectSameAsReference(entries);
    }
}

TEST_F(RecordSortTest, OneRecordAndAnEmptyRangeStayAsTheyAre) {
    const std::vector<TestEntry> one = {{"seul", "x"}};
    EXPECT_EQ(SortOnDisk(one), one);
    testsupport::WriteBytes(drive.path() / "TWO.TPR",
                            dicttest::TempFileBytes({{"b", "1"}, {"a", "2"}}));
    platform::FileHandle file;
    ASSERT_EQ(platform::OpenFile("TWO.TPR", platform::OpenMode::readWrite, file), platform::dosOk);
    QuickSortRecords(file, 1, 0, counters);
    QuickSortRecords(file, 1, 1, counters);
    ASSERT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(drive.path() / "TWO.TPR")),
              (std::vector<TestEntry>{{"b", "1"}, {"a", "2"}}));
}

TEST_F(RecordSortTest, KeyAtReadsTheKeyOfARecord) {
    const std::vector<TestEntry> entries = {
        {"premier", "1"}, {std::string(255, 'k'), std::string(255, 'v')}, {"", "vide"}};
    testsupport::WriteBytes(drive.path() / "KEYS.TPR", dicttest::TempFileBytes(entries));
    platform::FileHandle file;
    ASSERT_EQ(platform::OpenFile("KEYS.TPR", platform::OpenMode::readOnly, file), platform::dosOk);
    counters = SortCounters{};
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(KeyAt(file, static_cast<std::int32_t>(k), counters), entries[k].key);
    EXPECT_EQ(counters.keyReads, 3u);
    ASSERT_EQ(platform::CloseFile(file), platform::dosOk);
}

TEST_F(RecordSortTest, ARecordCutShortIsAReadError) {
    std::string bytes = dicttest::TempFileBytes({{"a", "1"}, {"b", "2"}});
    bytes.resize(512 + 100);
    testsupport::WriteBytes(drive.path() / "CUT.TPR", bytes);
    EXPECT_EXIT(
        {
            platform::FileHandle file;
            platform::Check(platform::OpenFile("CUT.TPR", platform::OpenMode::readOnly, file));
            KeyAt(file, 1, counters);
        },
        ::testing::ExitedWithCode(platform::rtDiskReadError), "");
}

// Runs the sort on a thread with a small stack.
struct SmallStackRun {
    RecordSortTest* test;
    const std::vector<TestEntry>* entries;
    std::vector<TestEntry> result;
};

class WorstCaseTest : public RecordSortTest {
  public:
    std::vector<TestEntry> SortOnSmallStack(const std::vector<TestEntry>& entries) {
        SmallStackRun run{this, &entries, {}};
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 256 * 1024);
        pthread_t thread;
        EXPECT_EQ(pthread_create(
                      &thread, &attributes,
                      [](void* arg) -> void* {
                          auto* r = static_cast<SmallStackRun*>(arg);
                          r->result = static_cast<WorstCaseTest*>(r->test)->SortOnDisk(*r->entries);
                          return nullptr;
                      },
                      &run),
                  0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        return run.result;
    }
};

TEST_F(WorstCaseTest, NestingStaysLogarithmicAndTheOrderUnchanged) {
    constexpr int n = 1200;
    for (bool pivotsLargest : {false, true}) {
        SCOPED_TRACE(pivotsLargest);
        const std::vector<int> order = dicttest::WorstCaseOrder(n, pivotsLargest);
        std::vector<TestEntry> entries;
        for (int k = 0; k < n; ++k)
            entries.push_back(
                {dicttest::NumberKey(order[static_cast<std::size_t>(k)]), std::to_string(k)});

        std::vector<TestEntry> expected = entries;
        dicttest::ReferenceStats stats;
        dicttest::ReferenceSort(expected, stats);
        // The input is a worst case: the procedure as written nests about once
        // per two records and looks at a quadratic number of keys.
        ASSERT_GE(stats.deepestLevel, n / 4);
        ASSERT_GE(stats.keyReads, static_cast<std::uint64_t>(n) * n / 8);

        EXPECT_EQ(SortOnSmallStack(entries), expected);
        EXPECT_EQ(counters.keyReads, stats.keyReads);
        EXPECT_LE(counters.deepestLevel, static_cast<int>(std::log2(n)) + 1);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(expected[static_cast<std::size_t>(k)].key, dicttest::NumberKey(k));
    }
}

} // namespace
