// The heap budget.
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Checks that heap allocations are charged to one budget and credited back in full. Each test
// notes FreeHeap first, takes memory as raw blocks, records or owners, and expects the noted
// figure again at the end. The budget outlives a single test, so whatever one failed to return
// would be missing from later figures.
struct Record {
    char bytes[1000];
    int value;
    explicit Record(int v) : bytes{}, value(v) {}
};

TEST(HeapBudget, AllocationsComeOutOfTheBudget) {
    std::uint32_t before = platform::FreeHeap();
    ASSERT_GT(before, 0u);
    Record* record = platform::New<Record>(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 7);
    EXPECT_EQ(platform::FreeHeap(), before - sizeof(Record));
    // The record has already been taken out, so asking for the former total is too much by
    // sizeof(Record).
    EXPECT_EQ(platform::HeapAllocate(before), nullptr) << "beyond what is left";
    // Exactly what is left must still be granted, which brings the budget to 0.
    void* rest = platform::HeapAllocate(before - sizeof(Record));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(platform::FreeHeap(), 0u);
    EXPECT_EQ(platform::New<Record>(1), nullptr);
    platform::HeapRelease(rest, before - sizeof(Record));
    platform::Dispose(record);
    EXPECT_EQ(platform::FreeHeap(), before);
}

// A record may count another size than it takes: what the program would
// have taken on the PC.
TEST(HeapBudget, CountedRecordsTakeTheirCountedSize) {
    const std::uint32_t before = platform::FreeHeap();
    // The first argument is the size charged, the second goes to the constructor.
    Record* record = platform::NewCounted<Record>(102, 9);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 9);
    EXPECT_EQ(platform::FreeHeap(), before - 102);
    // One real byte, charged as one more than the before - 102 that are left: the charge decides.
    EXPECT_EQ(platform::HeapAllocate(1, before - 101), nullptr) << "beyond what is left";
    platform::DisposeCounted(record, 102);
    EXPECT_EQ(platform::FreeHeap(), before);
}

// The owner of a counted record gives its count back when it goes, also
// after a move.
TEST(HeapBudget, ACountedOwnerGivesBackItsCount) {
    const std::uint32_t before = platform::FreeHeap();
    {
        auto record = platform::CountedPtr<Record>::Make(102, 9);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->value, 9);
        EXPECT_EQ(platform::FreeHeap(), before - 102);
        platform::CountedPtr<Record> moved = std::move(record);
        EXPECT_FALSE(record);
        EXPECT_EQ(moved.Counted(), 102u);
        auto other = platform::CountedPtr<Record>::Make(50, 1);
        // 102 and 50 are charged until the assignment releases the 102.
        moved = std::move(other);
        EXPECT_EQ(platform::FreeHeap(), before - 50) << "the one it had is given back";
    }
    EXPECT_EQ(platform::FreeHeap(), before);
    // A refused Make gives an empty owner and charges nothing.
    EXPECT_FALSE(platform::CountedPtr<Record>::Make(before + 1u, 1)) << "beyond the budget";
    EXPECT_EQ(platform::FreeHeap(), before);
}

} // namespace
