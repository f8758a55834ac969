/*
 * Stands in for a sound device by keeping only time: the samples are never read, and playedUntil_
 * marks when everything written so far would have finished playing.
 */
#include "speechdrv/audio_sink.h"

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace tmbspeak {

namespace {

// Behaves as a device that holds one buffer: a write returns when the
// previous buffer has been "played".
class NullSink : public AudioSink {
  public:
    explicit NullSink(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 22050) {}
    WriteStatus Write(const std::int16_t*, std::size_t count, int wakeFd) override {
        auto now = std::chrono::steady_clock::now();
        // Multiplied before dividing to keep precision: 11025 samples at 22050 Hz give 500 ms.
        auto duration =
            std::chrono::nanoseconds(1'000'000'000LL * static_cast<long long>(count) / sampleRate_);
        auto previousEnd = std::max(playedUntil_, now);
        // Booked before the wait, so an interrupted buffer still counts as queued until Drop.
        playedUntil_ = previousEnd + duration;
        for (;;) {
            // Rounded up, since a remainder under 1 ms cut to 0 would return early. A timeout or
            // failed poll loops and measures again.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(
                previousEnd - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return WriteStatus::done;
            pollfd wake{wakeFd, POLLIN, 0};
            if (::poll(&wake, 1, static_cast<int>(left.count())) > 0)
                return WriteStatus::interrupted;
        }
    }
    void Drop() override { playedUntil_ = std::chrono::steady_clock::now(); }

  private:
    int sampleRate_;
    std::chrono::steady_clock::time_point playedUntil_{};
};

} // namespace

std::unique_ptr<AudioSink> MakeNullSink(int sampleRate) {
    return std::make_unique<NullSink>(sampleRate);
}

} // namespace tmbspeak
