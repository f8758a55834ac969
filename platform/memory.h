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
// A block of size bytes that counts `counted` bytes of the budget, whatever
// it takes on the host: the size a record had on the PC, where a program's
// limits were reckoned from it. Released with HeapRelease(block, counted).
void* HeapAllocate(std::size_t size, std::size_t counted);

// Counts `counted` bytes of the budget for records that the caller keeps in
// blocks of its own; false, and nothing counted, when the budget cannot hold
// them. HeapUncount gives them back.
bool HeapCount(std::size_t counted);
void HeapUncount(std::size_t counted);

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
// A record that counts `counted` bytes of the budget (see HeapAllocate).
template <typename T, typename... Args> T* NewCounted(std::size_t counted, Args&&... args) {
    void* block = HeapAllocate(sizeof(T), counted);
    return block ? new (block) T(std::forward<Args>(args)...) : nullptr;
}
template <typename T> void DisposeCounted(T* record, std::size_t counted) {
    if (record) {
        record->~T();
        HeapRelease(record, counted);
    }
}

} // namespace platform
