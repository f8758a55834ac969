// Host memory in one piece for records kept in blocks: a small piece from
// the C++ heap, a piece of half a large page or more mapped on its own,
// rounded up to whole large pages, aligned to them and marked for them, so
// that a host that gives large pages to a mapping that asks makes it in a few
// faults instead of one per small page (a large page is made whole at its
// first write, which costs far less than the small pages' faults would).
// Without large pages the same memory is made in small pages as they are
// written, as the heap's would be.
#include "platform/memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {
namespace {

// A large page of the host (x86-64, and the usual size elsewhere).
constexpr std::size_t largePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

// Maps size bytes, a multiple of largePage, aligned to a large page; null
// when the host has no memory for them.
void* MapAligned(std::size_t size) {
    const std::size_t slack = largePage;
    void* mapped =
        ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, largePage);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + slack - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

HostBlock HostBlock::Make(std::size_t size) {
    HostBlock block;
    if (size < largePage / 2) {
        block.data_ = ::operator new(size == 0 ? 1 : size, std::nothrow);
        block.size_ = block.data_ ? size : 0;
        return block;
    }
    const std::size_t mapped = RoundUp(size, largePage);
    void* data = MapAligned(mapped);
    if (!data)
        return block;
#ifdef MADV_HUGEPAGE
    // Only a gain: a host that refuses keeps the mapping in small pages.
    ::madvise(data, mapped, MADV_HUGEPAGE);
#endif
    block.data_ = data;
    block.size_ = size;
    block.mapped_ = mapped;
    return block;
}

void HostBlock::Reset() noexcept {
    if (!data_)
        return;
    if (mapped_ > 0)
        ::munmap(data_, mapped_);
    else
        ::operator delete(data_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

} // namespace platform
