// The heap budget: TIMBRALE_HEAP bytes (default 16 MiB) less what the program
// holds through this layer.
#include "platform/memory.h"
#include "platform/host/process/run_reset.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Keeps a running count of bytes against a budget read from the environment at first use. The
// count is separate from the real memory, so a block may be counted at another size than its own.
// Allocation counts first, then asks the C++ heap; release gives the count back.
constexpr std::uint64_t defaultHeap = 16u * 1024 * 1024;

struct HeapBudget {
    bool loaded = false;
    std::uint64_t budget = defaultHeap;
    std::uint64_t used = 0;
};

HeapBudget heap;

HeapBudget& Heap() {
    if (!heap.loaded) {
        heap.loaded = true;
        if (const char* setting = std::getenv("TIMBRALE_HEAP")) {
            char* end = nullptr;
            unsigned long long value = std::strtoull(setting, &end, 10);
            // The whole text must be a number: "64K" leaves the default. strtoull would wrap "-1"
            // to a huge value, hence the test for a minus.
            if (end != setting && *end == '\0' && setting[0] != '-')
                heap.budget = value;
        }
    }
    return heap;
}

} // namespace

namespace host {

void ResetHeap() {
    heap = HeapBudget{};
}

} // namespace host

std::uint32_t FreeHeap() {
    HeapBudget& budget = Heap();
    std::uint64_t free = budget.budget > budget.used ? budget.budget - budget.used : 0;
    // A larger remainder is capped, not truncated: 4 GiB free would otherwise read as 0.
    return free > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(free);
}

void* HeapAllocate(std::size_t size) {
    return HeapAllocate(size, size);
}

bool HeapCount(std::size_t counted) {
    HeapBudget& budget = Heap();
    // used never exceeds budget, so the subtraction cannot wrap, while used + counted could.
    if (counted > budget.budget - budget.used)
        return false;
    budget.used += counted;
    return true;
}

void HeapUncount(std::size_t counted) {
    HeapBudget& budget = Heap();
    // Stops at zero, as when a block counted before ResetHeap is released after it.
    budget.used = counted > budget.used ? 0 : budget.used - counted;
}

void* HeapAllocate(std::size_t size, std::size_t counted) {
    if (!HeapCount(counted))
        return nullptr;
    void* block = ::operator new(size == 0 ? 1 : size, std::nothrow);
    if (!block)
        HeapUncount(counted);
    return block;
}

// size is the counted size given to HeapAllocate, which may differ from the block's own.
void HeapRelease(void* block, std::size_t size) {
    if (!block)
        return;
    ::operator delete(block);
    HeapUncount(size);
}

} // namespace platform
