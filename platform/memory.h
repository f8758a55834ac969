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

// Host memory in one piece for the records a program keeps in blocks of its
// own (their budget counted with HeapCount): size bytes, not cleared, taken
// from the host at once; a piece of a megabyte or more in large pages where
// the host gives them, so that filling it costs a few faults instead of one
// per page (only a gain: without them it is made in small pages). Owned by one object, which
// moves but is not copied and gives the memory back when it goes; empty when
// the host has no memory for it.
class HostBlock {
  public:
    HostBlock() = default;
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    HostBlock(HostBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          mapped_(std::exchange(other.mapped_, 0)) {}
    HostBlock& operator=(HostBlock&& other) noexcept {
        if (this != &other) {
            Reset();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            mapped_ = std::exchange(other.mapped_, 0);
        }
        return *this;
    }
    ~HostBlock() { Reset(); }

    static HostBlock Make(std::size_t size);
    void Reset() noexcept;
    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0; // the bytes the host mapped for it; 0 when it came from the heap
};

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

// A record that counts `counted` bytes of the budget, owned by one object
// that keeps its count: it moves but is not copied, and gives the record and
// its count back when it goes. Empty when the budget is spent.
template <typename T> class CountedPtr {
  public:
    CountedPtr() = default;
    CountedPtr(const CountedPtr&) = delete;
    CountedPtr& operator=(const CountedPtr&) = delete;
    CountedPtr(CountedPtr&& other) noexcept
        : record_(std::exchange(other.record_, nullptr)), counted_(other.counted_) {}
    CountedPtr& operator=(CountedPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            record_ = std::exchange(other.record_, nullptr);
            counted_ = other.counted_;
        }
        return *this;
    }
    ~CountedPtr() { Reset(); }

    template <typename... Args> static CountedPtr Make(std::size_t counted, Args&&... args) {
        CountedPtr made;
        made.record_ = NewCounted<T>(counted, std::forward<Args>(args)...);
        made.counted_ = counted;
        return made;
    }

    void Reset() noexcept { DisposeCounted(std::exchange(record_, nullptr), counted_); }
    T* Get() const { return record_; }
    T& operator*() const { return *record_; }
    T* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }
    std::size_t Counted() const { return counted_; }

  private:
    T* record_ = nullptr;
    std::size_t counted_ = 0;
};

} // namespace platform
