// A speech engine behind the queue: it speaks one utterance (UTF-8) at a
// time on the speech thread, and stops all its sound at once on a cut-off.
#pragma once

#include "speechdrv/cut_signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tmbspeak {

enum class EngineKind { espeak, speechd, none };
enum class AudioKind { alsa, null };

// What the user asked for; unset values keep the engine's (or, for speechd,
// the user's own) settings.
struct EngineSettings {
    EngineKind kind = EngineKind::espeak;
    AudioKind audio = AudioKind::alsa;
    std::string audioDevice = "default";
    std::optional<int> rate;  // espeak: words per minute; speechd: -100..100
    std::optional<int> pitch; // espeak: 0..100; speechd: -100..100
    std::string voice;
    std::string language;
};

class HandoffProbe;

class Engine {
  public:
    virtual ~Engine() = default;
    // Speaks the text; returns when it has been spoken (or handed on), or
    // soon after the generation has moved on. Speech thread only.
    virtual void Speak(const std::string& utf8, std::uint64_t generation) = 0;
    // Stops all sound now; called at a cut-off on the thread that got it,
    // after the generation has moved on. Quick and never blocking.
    virtual void CutOff() {}
    // Work of a cut-off that belongs on the speech thread, before the next
    // utterance.
    virtual void AfterCutOff() {}
    // Called on the speech thread before each utterance: true when the
    // engine can take it now; false drops it unspoken (a daemon not reached,
    // which this call may try to reach again).
    virtual bool Ready() { return true; }
};

// The engine asked for. When it cannot speak (not built in, no audio device,
// no engine data), warning says so and the engine is a silent one.
std::unique_ptr<Engine> MakeEngine(const EngineSettings& settings, CutSignal& cut,
                                   HandoffProbe* probe, std::string& warning);

std::unique_ptr<Engine> MakeSilentEngine(const EngineSettings& settings, CutSignal& cut);
#if TMBSPEAK_HAVE_ESPEAK
std::unique_ptr<Engine> MakeEspeakEngine(const EngineSettings& settings, CutSignal& cut,
                                         HandoffProbe* probe, std::string& warning);
#endif
#if TMBSPEAK_HAVE_SPEECHD
std::unique_ptr<Engine> MakeSpeechdEngine(const EngineSettings& settings, CutSignal& cut,
                                          std::string& warning);
#endif

} // namespace tmbspeak
