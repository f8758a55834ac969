// The generation counter of the speech: every cut-off moves it on, and all
// that was queued or is being synthesised or played under an older
// generation is dropped. Waits (a silent engine's speaking time, synthesis
// waiting for the audio thread) end at once when it moves.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tmbspeak {

class CutSignal {
  public:
    std::uint64_t Current() const { return generation_.load(std::memory_order_acquire); }
    bool IsCurrent(std::uint64_t generation) const { return Current() == generation; }
    // Moves to a new generation and wakes every wait; returns it.
    std::uint64_t Advance();
    // Waits for the duration; false when the generation moved on from the
    // given one first.
    bool SleepUnlessCut(std::uint64_t generation, std::chrono::nanoseconds duration);

  private:
    std::atomic<std::uint64_t> generation_{1};
    std::mutex mutex_;
    std::condition_variable changed_;
};

} // namespace tmbspeak
