// Host memory in one piece: every byte of it can be written and read back,
// small and large alike, and its one owner gives it back once.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

TEST(HostBlock, EveryByteOfIt) {
    // One byte, a usual page, both sides of 1 MiB and of 2 MiB, and an odd size above them.
    for (std::size_t size :
         {std::size_t{1}, std::size_t{4096}, std::size_t{1u << 20} - 1, std::size_t{1u << 20},
          std::size_t{2u << 20} - 1, std::size_t{2u << 20}, std::size_t{(5u << 20) + 3}}) {
        SCOPED_TRACE(size);
        platform::HostBlock block = platform::HostBlock::Make(size);
        ASSERT_TRUE(block);
        ASSERT_EQ(block.Size(), size);
        auto* bytes = static_cast<std::uint8_t*>(block.Data());
        // The whole block is written before any of it is read, so bytes sharing storage would show
        // up. As 7 is odd, i * 7 takes all 256 byte values before it repeats at i = 256.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7)) << "byte " << i;
    }
}

TEST(HostBlock, MovesToItsNewOwnerAndIsGivenBackOnce) {
    for (std::size_t size : {std::size_t{100}, std::size_t{3u << 20}}) {
        SCOPED_TRACE(size);
        platform::HostBlock first = platform::HostBlock::Make(size);
        void* data = first.Data();
        platform::HostBlock second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Data(), data);
        // The target already owns ten bytes, so the assignment has to deal with that block as well
        // as take over the new one.
        platform::HostBlock third = platform::HostBlock::Make(10);
        third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.Data(), data);
        EXPECT_EQ(third.Size(), size);
        // After this all three objects are empty, and their destructors have nothing left to give
        // back.
        third.Reset();
        EXPECT_FALSE(third);
        EXPECT_EQ(third.Size(), 0u);
    }
}

} // namespace
