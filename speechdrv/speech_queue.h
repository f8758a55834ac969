// The queue of utterances between the calls and the engine: a call returns
// as soon as its text is queued, the speech thread speaks the texts in the
// order received, and a cut-off stops the one being spoken and drops all
// the others at once.
#pragma once

#include "speechdrv/cut_signal.h"
#include "speechdrv/engine.h"
#include "speechdrv/line_file.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tmbspeak {

// Utterances waiting at most; more are dropped (a flood of calls).
inline constexpr std::size_t maxQueuedUtterances = 4096;

class SpeechQueue {
  public:
    using EngineMaker = std::function<std::unique_ptr<Engine>(CutSignal&)>;
    // spoken (may be closed) receives "spoken TEXT" as each utterance is
    // handed to an engine that can take it, and "cut off" at each cut-off.
    SpeechQueue(EngineMaker makeEngine, LineFile& spoken);
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    // Starts the speech thread, which makes the engine and then calls ready
    // (on that thread) before it speaks anything.
    void Start(std::function<void()> ready);
    // Ends the speech at once and stops the thread.
    void Stop();

    void Say(std::string utf8);
    void CutOff();
    CutSignal& Cut() { return cut_; }

  private:
    struct Utterance {
        std::uint64_t generation;
        std::string text;
    };
    void Run(std::function<void()> ready);

    EngineMaker makeEngine_;
    LineFile& spoken_;
    CutSignal cut_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Utterance> queue_;
    Engine* engine_ = nullptr;
    bool cutPending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace tmbspeak
