// Room for records taken in turn from blocks that are kept once made: the
// first block is small and each new one twice as large, up to a limit, so
// that a short text takes little memory and a long one few blocks. The
// blocks are not cleared: the caller sets what it takes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tmbdoc {

template <typename T, std::size_t First, std::size_t Largest> class GrowingBlocks {
  public:
    // Room for count records (at most Largest) in one block.
    T* Take(std::size_t count) {
        if (used_ == 0 || Size(used_ - 1) - taken_ < count) {
            if (used_ == blocks_.size())
                blocks_.push_back(std::make_unique_for_overwrite<T[]>(Size(used_)));
            ++used_;
            taken_ = 0;
        }
        T* room = blocks_[used_ - 1].get() + taken_;
        taken_ += count;
        return room;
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

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t used_ = 0;  // blocks in use; the last of them is being filled
    std::size_t taken_ = 0; // records taken from the block being filled
};

} // namespace tmbdoc
