/*
 * Callers put texts into a queue and one speech thread, running Run, takes them out; mutex_ guards
 * the queue, the flags and engine_. Each utterance carries the generation of cut_ at the time it
 * was queued, and a cut-off advances that generation, so a text already taken out is still
 * recognised as stale. The speech thread releases the mutex around its own calls to the engine, so
 * Say and CutOff need not wait until a text is spoken.
 */
#include "speechdrv/speech_queue.h"

namespace tmbspeak {

SpeechQueue::SpeechQueue(EngineMaker makeEngine, LineFile& spoken)
    : makeEngine_(std::move(makeEngine)), spoken_(spoken) {}

SpeechQueue::~SpeechQueue() {
    Stop();
}

void SpeechQueue::Start(std::function<void()> ready) {
    thread_ = std::thread([this, ready = std::move(ready)] { Run(ready); });
}

void SpeechQueue::Stop() {
    // Nothing to join before Start or after an earlier Stop, so the destructor may follow an
    // explicit Stop.
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        cut_.Advance();
        if (engine_)
            engine_->CutOff();
    }
    changed_.notify_all();
    thread_.join();
}

void SpeechQueue::Say(std::string utf8) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= maxQueuedUtterances)
            return;
        queue_.push_back({cut_.Current(), std::move(utf8)});
    }
    changed_.notify_all();
}

void SpeechQueue::CutOff() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        cut_.Advance();
        cutPending_ = true;
        if (engine_)
            engine_->CutOff();
        spoken_.WriteLine("cut off");
    }
    changed_.notify_all();
}

void SpeechQueue::Run(std::function<void()> ready) {
    std::unique_ptr<Engine> engine = makeEngine_(cut_);
    {
        std::lock_guard lock(mutex_);
        engine_ = engine.get();
    }
    if (ready)
        ready();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || cutPending_ || !queue_.empty(); });
        if (stop_)
            break;
        // Comes before the queue, so AfterCutOff runs before a text queued since the cut-off is
        // taken; several cut-offs may share one call.
        if (cutPending_) {
            cutPending_ = false;
            lock.unlock();
            engine->AfterCutOff();
            lock.lock();
            continue;
        }
        Utterance utterance = std::move(queue_.front());
        queue_.pop_front();
        if (!cut_.IsCurrent(utterance.generation))
            continue;
        lock.unlock();
        bool ready = engine->Ready();
        lock.lock();
        // Only what reaches an engine is logged as spoken.
        if (!ready || !cut_.IsCurrent(utterance.generation))
            continue;
        // Logged under the lock, so that the log's order is that of the
        // calls: nothing of an older generation after its "cut off".
        spoken_.WriteLine("spoken " + EscapeForLine(utterance.text));
        lock.unlock();
        engine->Speak(utterance.text, utterance.generation);
        lock.lock();
    }
    // Cleared under the lock before the engine is destroyed, so a late CutOff finds null and not a
    // dead engine.
    engine_ = nullptr;
    lock.unlock();
    engine.reset();
}

} // namespace tmbspeak
