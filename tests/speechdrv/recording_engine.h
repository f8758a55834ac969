// An engine for the tests that records what it is given to speak. With
// holdEach, each utterance takes until a cut-off (or the hold time), so that
// a queue builds up behind it.
#pragma once

#include "speechdrv/engine.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace speechtest {

struct Recording {
    std::mutex mutex;
    std::vector<std::string> spoken;
    int afterCutOffs = 0;
    std::vector<std::string> Spoken() {
        std::lock_guard lock(mutex);
        return spoken;
    }
};

class RecordingEngine : public tmbspeak::Engine {
  public:
    RecordingEngine(Recording& recording, tmbspeak::CutSignal& cut, std::chrono::milliseconds hold)
        : recording_(recording), cut_(cut), hold_(hold) {}
    void Speak(const std::string& utf8, std::uint64_t generation) override {
        {
            std::lock_guard lock(recording_.mutex);
            recording_.spoken.push_back(utf8);
        }
        cut_.SleepUnlessCut(generation, hold_);
    }
    void AfterCutOff() override {
        std::lock_guard lock(recording_.mutex);
        ++recording_.afterCutOffs;
    }

  private:
    Recording& recording_;
    tmbspeak::CutSignal& cut_;
    std::chrono::milliseconds hold_;
};

} // namespace speechtest
