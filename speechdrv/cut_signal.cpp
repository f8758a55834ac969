/*
 * Counts speech generations and wakes sleeping threads when the count moves on.
 */
#include "speechdrv/cut_signal.h"

namespace tmbspeak {

std::uint64_t CutSignal::Advance() {
    std::uint64_t next;
    {
        // Without the lock, a waiter could test the old generation, miss the notification and
        // sleep on.
        std::lock_guard lock(mutex_);
        next = generation_.fetch_add(1, std::memory_order_acq_rel) + 1;
    }
    changed_.notify_all();
    return next;
}

bool CutSignal::SleepUnlessCut(std::uint64_t generation, std::chrono::nanoseconds duration) {
    std::unique_lock lock(mutex_);
    auto until = std::chrono::steady_clock::now() + duration;
    return !changed_.wait_until(lock, until, [&] { return !IsCurrent(generation); });
}

} // namespace tmbspeak
