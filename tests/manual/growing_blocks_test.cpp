// The line store's blocks: records taken in turn never overlap, a reserve
// gives the records that follow in one piece, and a cleared store takes its
// records from the blocks it kept.
#include "manual/growing_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Store = tmbdoc::GrowingBlocks<std::uint32_t, 4, 64>;

// Takes count records of one each, each set to its number; their places.
std::vector<std::uint32_t*> TakeNumbered(Store& store, std::size_t count) {
    std::vector<std::uint32_t*> taken;
    for (std::size_t i = 0; i < count; ++i) {
        taken.push_back(store.Take(1));
        *taken.back() = static_cast<std::uint32_t>(i);
    }
    return taken;
}

void ExpectNumbered(const std::vector<std::uint32_t*>& taken) {
    for (std::size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(*taken[i], i) << "record " << i << " was overwritten";
}

TEST(GrowingBlocks, RecordsTakenInTurnKeepTheirValues) {
    for (std::size_t count : {1u, 4u, 5u, 200u}) {
        SCOPED_TRACE(count);
        Store store;
        ExpectNumbered(TakeNumbered(store, count));
    }
}

TEST(GrowingBlocks, RoomForSeveralRecordsIsInOneBlock) {
    Store store;
    std::uint32_t* first = store.Take(3);
    std::uint32_t* next = store.Take(64); // more than the block being filled has left
    for (std::uint32_t i = 0; i < 64; ++i)
        next[i] = i;
    first[0] = first[1] = first[2] = 7;
    for (std::uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ(next[i], i);
}

TEST(GrowingBlocks, ReservedRecordsFollowEachOtherAndMoreAreTakenAsUsual) {
    struct Case {
        std::size_t reserved;
        std::size_t taken;
        std::size_t together; // the first records taken that follow each other
    };
    // Fewer than the largest block (64) are taken as usual, from the first
    // block (4) on.
    for (const Case& c : {Case{1000, 1000, 1000}, Case{1000, 10, 10}, Case{100, 300, 100},
                          Case{64, 64, 64}, Case{10, 20, 4}}) {
        SCOPED_TRACE(c.reserved);
        Store store;
        store.Reserve(c.reserved);
        const std::vector<std::uint32_t*> taken = TakeNumbered(store, c.taken);
        for (std::size_t i = 1; i < c.together; ++i)
            ASSERT_EQ(taken[i], taken[0] + i);
        ExpectNumbered(taken);
    }
}

TEST(GrowingBlocks, AReserveAfterRecordsWereTakenMovesNone) {
    Store store;
    const std::vector<std::uint32_t*> before = TakeNumbered(store, 10);
    store.Reserve(1000);
    store.Take(1);
    ExpectNumbered(before);
}

TEST(GrowingBlocks, AClearedStoreTakesFromTheBlocksItKept) {
    for (std::size_t reserved : {0u, 500u}) {
        SCOPED_TRACE(reserved);
        Store store;
        store.Reserve(reserved);
        const std::vector<std::uint32_t*> first = TakeNumbered(store, 100);
        store.Clear();
        store.Reserve(reserved);
        const std::vector<std::uint32_t*> again = TakeNumbered(store, 100);
        EXPECT_EQ(again, first);
        ExpectNumbered(again);
    }
}

} // namespace
