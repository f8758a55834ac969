// Heap memory as DOS gives it: a budget (setting TIMBRALE_HEAP in bytes,
// default 16 MiB) less what the program has allocated through this layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace platform {

std::uint32_t FreeHeap();
// Null when the budget cannot hold size bytes.
void* HeapAllocate(std::size_t size);
void HeapRelease(void* block, std::size_t size);

// A record of type T on the heap, or null when the budget is spent.
template <typename T, typename... Args> T* New(Args&&... args) {
    void* block = HeapAllocate(sizeof(T));
    return block ? new (block) T(std::forward<Args>(args)...) : nullptr;
}
template <typename T> void Dispose(T* record) {
    if (record) {
        record->~T();
        HeapRelease(record, sizeof(T));
    }
}

} // namespace platform
