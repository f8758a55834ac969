// For the bench: when each buffer of samples was handed to the sink and
// under which generation, when a cut-off reached the audio output, and when
// the device was dropped. Off (no probe) in normal runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tmbspeak {

class HandoffProbe {
  public:
    enum class Kind { handoff, cutOff, drop };
    struct Event {
        std::chrono::steady_clock::time_point at;
        Kind kind;
        std::uint64_t generation; // of a handoff
        std::size_t samples;
    };
    void Record(Kind kind, std::uint64_t generation = 0, std::size_t samples = 0) {
        auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        events_.push_back({now, kind, generation, samples});
    }
    std::vector<Event> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

} // namespace tmbspeak
