// The stand-in's own audio output thread: samples come in from synthesis,
// tagged with their generation, and go to the sink in buffers of about 10 ms.
// A cut-off throws away what is buffered and drops the device, so the old
// text stops within one buffer.
#pragma once

#include "platform/owned_fd.h"
#include "speechdrv/audio_sink.h"
#include "speechdrv/cut_signal.h"
#include "speechdrv/handoff_probe.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tmbspeak {

class AudioOutput {
  public:
    AudioOutput(std::unique_ptr<AudioSink> sink, int sampleRate, const CutSignal& cut,
                HandoffProbe* probe);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Queues samples of a generation; waits while more than a short lead is
    // queued. False when the generation has moved on (synthesis should stop).
    bool Push(const std::int16_t* samples, std::size_t count, std::uint64_t generation);
    // The utterance's last samples have been pushed: they go out without
    // waiting for more.
    void EndOfUtterance();
    // Throws away everything queued and drops the device. Never blocks long.
    void CutOff();
    // A warning from the thread (the device failed), once; empty otherwise.
    std::string TakeWarning();

  private:
    struct Buffer {
        std::uint64_t generation;
        std::vector<std::int16_t> samples;
        bool closed; // the end of an utterance: handed on even when short
    };
    void Run();

    std::unique_ptr<AudioSink> sink_;
    int sampleRate_;
    std::size_t bufferSamples_;
    std::size_t leadSamples_;
    const CutSignal& cut_;
    HandoffProbe* probe_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Buffer> queued_;
    std::size_t queuedSamples_ = 0;
    bool dropDevice_ = false;
    bool stop_ = false;
    std::string warning_;
    platform::OwnedFd wakeFd_; // readable while a device drop is pending
    std::thread thread_;
};

} // namespace tmbspeak
