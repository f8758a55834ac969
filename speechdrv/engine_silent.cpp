// The silent engine: it takes as long as speaking would (about 10000 / rate
// milliseconds a character, the rate in words per minute, 175 unless set),
// so that the queue and its cut-off behave as with a real voice.
#include "speechdrv/engine.h"

#include <algorithm>

namespace tmbspeak {

namespace {

constexpr int normalRate = 175;

class SilentEngine : public Engine {
  public:
    SilentEngine(int rate, CutSignal& cut) : rate_(std::clamp(rate, 20, 2000)), cut_(cut) {}
    void Speak(const std::string& utf8, std::uint64_t generation) override {
        std::size_t characters = std::count_if(utf8.begin(), utf8.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        auto perCharacter = std::chrono::microseconds(10'000'000 / rate_);
        cut_.SleepUnlessCut(generation, perCharacter * static_cast<long>(characters));
    }

  private:
    int rate_;
    CutSignal& cut_;
};

} // namespace

std::unique_ptr<Engine> MakeSilentEngine(const EngineSettings& settings, CutSignal& cut) {
    int rate = settings.kind == EngineKind::none && settings.rate ? *settings.rate : normalRate;
    return std::make_unique<SilentEngine>(rate, cut);
}

} // namespace tmbspeak
