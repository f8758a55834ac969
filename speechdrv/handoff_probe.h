// For the bench: when each buffer of samples was handed to the sink, and
// under which generation. Off (no probe) in normal runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tmbspeak {

class HandoffProbe {
  public:
    struct Handoff {
        std::chrono::steady_clock::time_point at;
        std::uint64_t generation;
        std::size_t samples;
    };
    void Record(std::uint64_t generation, std::size_t samples) {
        auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        handoffs_.push_back({now, generation, samples});
    }
    std::vector<Handoff> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(handoffs_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<Handoff> handoffs_;
};

} // namespace tmbspeak
