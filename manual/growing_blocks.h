// Room for records taken in turn from blocks that are kept once made: the
// first block is small and each new one twice as large, up to a limit, so
// that a short text takes little memory and a long one few blocks; a caller
// that knows how many records come next reserves them in one block. The
// blocks are not cleared: the caller sets what it takes.
#pragma once

#include "platform/memory.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace tmbdoc {

template <typename T, std::size_t First, std::size_t Largest> class GrowingBlocks {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the blocks hold plain records, never destroyed one by one");

  public:
    // Room for count records (at most Largest) in one block.
    T* Take(std::size_t count) {
        if (used_ == 0 || Capacity(used_ - 1) - taken_ < count)
            NextBlock(count);
        T* room = static_cast<T*>(blocks_[used_ - 1].Data()) + taken_;
        taken_ += count;
        return room;
    }
    // Room for count records in one block from the first record on, made
    // before any is taken; the blocks kept are dropped when the first is
    // smaller. Records beyond it are taken as usual. Fewer than Largest
    // records are taken as usual too: the blocks reach that size in a few steps.
    void Reserve(std::size_t count) {
        if (used_ != 0 || count < Largest || (!blocks_.empty() && Capacity(0) >= count))
            return;
        blocks_.clear();
        blocks_.push_back(Made(count));
    }
    // Every record given back; the blocks stay for the next records.
    void Clear() {
        used_ = 0;
        taken_ = 0;
    }

  private:
    static std::size_t Size(std::size_t block) {
        return block >= 32 ? Largest : std::min(First << block, Largest);
    }
    static platform::HostBlock Made(std::size_t count) {
        platform::HostBlock block = platform::HostBlock::Make(count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    std::size_t Capacity(std::size_t block) const { return blocks_[block].Size() / sizeof(T); }
    // The next kept block that holds count records, or a new one.
    void NextBlock(std::size_t count) {
        while (used_ < blocks_.size() && Capacity(used_) < count)
            ++used_;
        if (used_ == blocks_.size())
            blocks_.push_back(Made(std::max(count, Size(used_))));
        ++used_;
        taken_ = 0;
    }

    std::vector<platform::HostBlock> blocks_;
    std::size_t used_ = 0;  // blocks in use; the last of them is being filled
    std::size_t taken_ = 0; // records taken from the block being filled
};

} // namespace tmbdoc
