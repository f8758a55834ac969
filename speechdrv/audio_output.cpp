/*
 * Queues synthesised samples and feeds them to an audio sink from a thread of its own. Push cuts
 * the samples into buffers tagged with their generation and waits while the lead is used up; Run
 * takes buffers from the front, skips outdated ones and writes the rest with the mutex released.
 * The mutex guards the queue, its sample count and the flags, and one condition variable wakes
 * both sides. CutOff empties the queue, interrupts a waiting write through wakeFd_ and leaves the
 * device drop to the thread.
 */
#include "speechdrv/audio_output.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace tmbspeak {

namespace {

constexpr int bufferMilliseconds = 10;
// How far synthesis may run ahead of the sound.
constexpr int leadMilliseconds = 200;

} // namespace

// At 22050 samples a second a buffer holds 220 samples and the lead is 4410.
AudioOutput::AudioOutput(std::unique_ptr<AudioSink> sink, int sampleRate, const CutSignal& cut,
                         HandoffProbe* probe)
    : sink_(std::move(sink)), sampleRate_(sampleRate),
      bufferSamples_(static_cast<std::size_t>(sampleRate * bufferMilliseconds / 1000)),
      leadSamples_(static_cast<std::size_t>(sampleRate * leadMilliseconds / 1000)), cut_(cut),
      probe_(probe) {
    // Rates below 100 round down to 0, and with buffers of no size Push would loop without ever
    // taking a sample.
    if (bufferSamples_ == 0)
        bufferSamples_ = 1;
    wakeFd_.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    // Started last, since Run uses the other members at once.
    thread_ = std::thread([this] { Run(); });
}

AudioOutput::~AudioOutput() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queued_.clear();
        queuedSamples_ = 0;
    }
    changed_.notify_all();
    thread_.join();
}

bool AudioOutput::Push(const std::int16_t* samples, std::size_t count, std::uint64_t generation) {
    std::unique_lock lock(mutex_);
    while (count > 0) {
        // The generation is part of the condition so that a Push held up by a full lead gives up
        // after a cut-off instead of waiting for room.
        changed_.wait(lock, [&] {
            return stop_ || !cut_.IsCurrent(generation) || queuedSamples_ < leadSamples_;
        });
        if (stop_ || !cut_.IsCurrent(generation))
            return false;
        if (queued_.empty() || queued_.back().generation != generation || queued_.back().closed ||
            queued_.back().samples.size() >= bufferSamples_)
            queued_.push_back({generation, {}, false});
        std::vector<std::int16_t>& buffer = queued_.back().samples;
        // With buffers of 220 and 150 samples in the last one, a push of 500 takes 70, 220 and
        // 210. The short last buffer stays queued until it fills, another follows it or
        // EndOfUtterance closes it.
        std::size_t take = std::min(count, bufferSamples_ - buffer.size());
        buffer.insert(buffer.end(), samples, samples + take);
        samples += take;
        count -= take;
        queuedSamples_ += take;
        changed_.notify_all();
    }
    return true;
}

void AudioOutput::EndOfUtterance() {
    {
        std::lock_guard lock(mutex_);
        // An empty queue means the last samples have already been handed on, so there is nothing
        // to close.
        if (!queued_.empty())
            queued_.back().closed = true;
    }
    changed_.notify_all();
}

void AudioOutput::CutOff() {
    {
        std::lock_guard lock(mutex_);
        if (probe_)
            probe_->Record(HandoffProbe::Kind::cutOff);
        queued_.clear();
        queuedSamples_ = 0;
        // One wake-up is enough for a drop already pending. Flag and descriptor change together
        // under the mutex, here and in Run.
        if (!dropDevice_ && wakeFd_.Valid()) {
            std::uint64_t one = 1;
            [[maybe_unused]] ssize_t written = ::write(wakeFd_.Get(), &one, sizeof one);
        }
        dropDevice_ = true;
    }
    changed_.notify_all();
}

std::string AudioOutput::TakeWarning() {
    std::lock_guard lock(mutex_);
    return std::exchange(warning_, {});
}

void AudioOutput::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            // A buffer is handed on when it is full or synthesis has gone
            // past it (a newer buffer behind it).
            bool ready =
                queued_.size() > 1 ||
                (queued_.size() == 1 &&
                 (queued_.front().closed || queued_.front().samples.size() >= bufferSamples_));
            return stop_ || dropDevice_ || ready;
        });
        if (stop_)
            return;
        // The drop comes before any buffer, so text queued after the cut-off is not written first
        // and then thrown away with the old sound.
        if (dropDevice_) {
            dropDevice_ = false;
            std::uint64_t count;
            // Reading sets the event count back to zero; left readable, it would interrupt the
            // writes that follow.
            [[maybe_unused]] ssize_t got = ::read(wakeFd_.Get(), &count, sizeof count);
            lock.unlock();
            sink_->Drop();
            if (probe_)
                probe_->Record(HandoffProbe::Kind::drop);
            lock.lock();
            continue;
        }
        Buffer buffer = std::move(queued_.front());
        queued_.pop_front();
        queuedSamples_ -= buffer.samples.size();
        changed_.notify_all();
        if (!cut_.IsCurrent(buffer.generation))
            continue;
        if (probe_)
            probe_->Record(HandoffProbe::Kind::handoff, buffer.generation, buffer.samples.size());
        // Released during the write so that Push and CutOff need not wait for the device.
        lock.unlock();
        WriteStatus status =
            sink_->Write(buffer.samples.data(), buffer.samples.size(), wakeFd_.Get());
        if (status == WriteStatus::failed) {
            // The null sink keeps the pace of real sound, so synthesis goes on as before. An
            // interrupted write needs no branch: the rest of its buffer is given up and the
            // pending drop is handled on the next round.
            sink_ = MakeNullSink(sampleRate_);
            std::lock_guard warningLock(mutex_);
            warning_ = "the audio device failed; speaking silently";
        }
        lock.lock();
        // Checked again under the mutex because samples or a cut-off may have arrived during the
        // write.
        if (queued_.empty() && !dropDevice_ && !stop_) {
            lock.unlock();
            sink_->Idle();
            lock.lock();
        }
    }
}

} // namespace tmbspeak
