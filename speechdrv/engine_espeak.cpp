// libespeak-ng, linked directly: synthesis in its synchronous mode, the
// samples handed to the stand-in's own audio thread through a callback that
// also stops synthesis as soon as a cut-off has moved the generation on.
#include "speechdrv/audio_output.h"
#include "speechdrv/engine.h"

#include <cstdio>
#include <cstdlib>
#include <espeak-ng/speak_lib.h>

namespace tmbspeak {

namespace {

// Samples closer to zero than this count as the silence that espeak puts
// before an utterance; it is not played.
constexpr int silenceThreshold = 256;
// espeak's callback buffers, in milliseconds.
constexpr int synthesisBufferMilliseconds = 10;

class EspeakEngine;
// espeak has one callback for the process and one engine; this is it.
EspeakEngine* activeEngine = nullptr;

class EspeakEngine : public Engine {
  public:
    EspeakEngine(int sampleRate, std::unique_ptr<AudioSink> sink, CutSignal& cut,
                 HandoffProbe* probe)
        : cut_(cut), audio_(std::move(sink), sampleRate, cut, probe) {
        activeEngine = this;
        espeak_SetSynthCallback(&EspeakEngine::Callback);
    }
    ~EspeakEngine() override {
        espeak_Terminate();
        activeEngine = nullptr;
    }

    void Speak(const std::string& utf8, std::uint64_t generation) override {
        generation_ = generation;
        leading_ = true;
        // UTF-8 always: espeak's 8-bit and automatic modes misread CP850.
        espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        audio_.EndOfUtterance();
        std::string warning = audio_.TakeWarning();
        if (!warning.empty())
            std::fprintf(stderr, "tmbspeak: %s\n", warning.c_str());
    }
    void CutOff() override { audio_.CutOff(); }

  private:
    static int Callback(short* samples, int count, espeak_EVENT*) {
        EspeakEngine* self = activeEngine;
        if (!self || !self->cut_.IsCurrent(self->generation_))
            return 1; // stops synthesis
        if (!samples || count <= 0)
            return 0;
        const short* start = samples;
        const short* end = samples + count;
        if (self->leading_) {
            while (start < end && std::abs(*start) < silenceThreshold)
                ++start;
            if (start == end)
                return 0;
            self->leading_ = false;
        }
        return self->audio_.Push(start, static_cast<std::size_t>(end - start), self->generation_)
                   ? 0
                   : 1;
    }

    CutSignal& cut_;
    AudioOutput audio_;
    std::uint64_t generation_ = 0;
    bool leading_ = true;
};

bool ApplySettings(const EngineSettings& settings, std::string& warning) {
    if (!settings.voice.empty()) {
        if (espeak_SetVoiceByName(settings.voice.c_str()) != EE_OK) {
            warning = "espeak has no voice " + settings.voice;
            return false;
        }
    } else if (!settings.language.empty()) {
        espeak_VOICE wanted{};
        wanted.languages = settings.language.c_str();
        if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
            warning = "espeak has no voice for the language " + settings.language;
            return false;
        }
    }
    if (settings.rate)
        espeak_SetParameter(espeakRATE, *settings.rate, 0);
    if (settings.pitch)
        espeak_SetParameter(espeakPITCH, *settings.pitch, 0);
    return true;
}

} // namespace

std::unique_ptr<Engine> MakeEspeakEngine(const EngineSettings& settings, CutSignal& cut,
                                         HandoffProbe* probe, std::string& warning) {
    int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, synthesisBufferMilliseconds,
                                       nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) {
        warning = "espeak-ng could not start (its data is missing?); speaking silently";
        return nullptr;
    }
    if (!ApplySettings(settings, warning))
        warning += "; using its default voice";
    std::unique_ptr<AudioSink> sink;
#if TMBSPEAK_HAVE_ALSA
    if (settings.audio == AudioKind::alsa) {
        std::string error;
        sink = MakeAlsaSink(settings.audioDevice, sampleRate, error);
        if (!sink)
            warning = error + "; speaking silently";
    }
#else
    if (settings.audio == AudioKind::alsa)
        warning = "this tmbspeak was built without ALSA; speaking silently";
#endif
    if (!sink)
        sink = MakeNullSink(sampleRate);
    return std::make_unique<EspeakEngine>(sampleRate, std::move(sink), cut, probe);
}

} // namespace tmbspeak
