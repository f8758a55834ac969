// libespeak-ng, loaded when the engine starts: synthesis in its synchronous
// mode, the samples handed to the stand-in's own audio thread through a
// callback that also stops synthesis as soon as a cut-off has moved the
// generation on.
#include "platform/shared_library.h"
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

// The calls of libespeak-ng the engine makes.
struct EspeakCalls {
    // Each pointer takes its exact type from espeak's header through decltype, which does not
    // evaluate the function and so needs no link to the library.
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_Terminate) terminate = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetVoiceByProperties) setVoiceByProperties = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
};

// The library and its calls, loaded when the engine first starts.
const EspeakCalls* Espeak(std::string& error) {
    return platform::LoadCalls<EspeakCalls>(
        TMBSPEAK_ESPEAK_SONAME,
        [](platform::SharedLibrary& library, EspeakCalls& calls, std::string& failure) {
            // The chain stops at the first symbol that is missing, so success means every pointer
            // is filled and can be called without a check.
            return library.Find("espeak_Initialize", calls.initialize, failure) &&
                   library.Find("espeak_SetSynthCallback", calls.setSynthCallback, failure) &&
                   library.Find("espeak_Synth", calls.synth, failure) &&
                   library.Find("espeak_Terminate", calls.terminate, failure) &&
                   library.Find("espeak_SetVoiceByName", calls.setVoiceByName, failure) &&
                   library.Find("espeak_SetVoiceByProperties", calls.setVoiceByProperties,
                                failure) &&
                   library.Find("espeak_SetParameter", calls.setParameter, failure);
        },
        error);
}

class EspeakEngine;
// espeak has one callback for the process and one engine; this is it.
EspeakEngine* activeEngine = nullptr;

// Speak runs synthesis on the speech thread, and espeak calls Callback from inside that call with
// each buffer, which goes on to audio_. A cut-off may arrive on another thread; it silences audio_
// directly, and the next callback sees the outdated generation and ends synthesis.
class EspeakEngine : public Engine {
  public:
    EspeakEngine(const EspeakCalls& espeak, int sampleRate, std::unique_ptr<AudioSink> sink,
                 CutSignal& cut, HandoffProbe* probe)
        : espeak_(espeak), cut_(cut), audio_(std::move(sink), sampleRate, cut, probe) {
        // Set before the callback is registered, because Callback finds its object only through
        // this pointer.
        activeEngine = this;
        espeak_.setSynthCallback(&EspeakEngine::Callback);
    }
    ~EspeakEngine() override {
        // Members are destroyed after this body, so espeak is shut down while audio_ still exists.
        espeak_.terminate();
        activeEngine = nullptr;
    }

    void Speak(const std::string& utf8, std::uint64_t generation) override {
        // Both fields must be set before synth, whose callbacks read them before it returns.
        generation_ = generation;
        leading_ = true;
        // UTF-8 always: espeak's 8-bit and automatic modes misread CP850.
        espeak_.synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                      nullptr);
        // Synthesis is synchronous, so all samples of this text have been pushed by now, or it was
        // stopped early.
        audio_.EndOfUtterance();
        std::string warning = audio_.TakeWarning();
        if (!warning.empty())
            std::fprintf(stderr, "tmbspeak: %s\n", warning.c_str());
    }
    void CutOff() override { audio_.CutOff(); }

  private:
    // Returns 0 to let synthesis continue and 1 to stop it. With leading_ set, samples 3, -40,
    // 300, 10 lose the first two; 300 and 10 are pushed, since quiet samples after the first loud
    // one belong to the speech.
    static int Callback(short* samples, int count, espeak_EVENT*) {
        EspeakEngine* self = activeEngine;
        if (!self || !self->cut_.IsCurrent(self->generation_))
            return 1; // stops synthesis
        // espeak also calls back without samples, for instance at the end of synthesis; that is no
        // reason to stop.
        if (!samples || count <= 0)
            return 0;
        const short* start = samples;
        const short* end = samples + count;
        if (self->leading_) {
            while (start < end && std::abs(*start) < silenceThreshold)
                ++start;
            // The whole buffer was silence: leading_ stays true and trimming goes on in the next
            // one.
            if (start == end)
                return 0;
            self->leading_ = false;
        }
        // A refused push stops synthesis too, so no further samples are made for it.
        return self->audio_.Push(start, static_cast<std::size_t>(end - start), self->generation_)
                   ? 0
                   : 1;
    }

    const EspeakCalls& espeak_;
    CutSignal& cut_;
    AudioOutput audio_;
    // Needs no atomic: Speak writes it and Callback reads it on the same thread, within synth.
    std::uint64_t generation_ = 0;
    bool leading_ = true;
};

// A voice name takes precedence; the language is looked at only when no name is given. False means
// that espeak did not accept the choice, with the reason in warning.
bool ApplySettings(const EspeakCalls& espeak, const EngineSettings& settings,
                   std::string& warning) {
    if (!settings.voice.empty()) {
        if (espeak.setVoiceByName(settings.voice.c_str()) != EE_OK) {
            warning = "espeak has no voice " + settings.voice;
            return false;
        }
    } else if (!settings.language.empty()) {
        // Zeroed so that the language is the only property asked for; the pointer borrows the
        // settings' string for the length of the call.
        espeak_VOICE wanted{};
        wanted.languages = settings.language.c_str();
        if (espeak.setVoiceByProperties(&wanted) != EE_OK) {
            warning = "espeak has no voice for the language " + settings.language;
            return false;
        }
    }
    // The last argument 0 makes the value absolute: a rate of 150 means 150 words per minute, not
    // an increase by 150.
    if (settings.rate)
        espeak.setParameter(espeakRATE, *settings.rate, 0);
    if (settings.pitch)
        espeak.setParameter(espeakPITCH, *settings.pitch, 0);
    return true;
}

} // namespace

// Failures have two outcomes. Without the library or its data the result is null and the caller
// substitutes another engine; without an audio device espeak still runs, into a null sink.
std::unique_ptr<Engine> MakeEspeakEngine(const EngineSettings& settings, CutSignal& cut,
                                         HandoffProbe* probe, std::string& warning) {
    std::string error;
    const EspeakCalls* espeak = Espeak(error);
    if (!espeak) {
        warning = error + "; speaking silently";
        return nullptr;
    }
    // On success this returns the sample rate, which the sink and the audio output both need.
    // DONT_EXIT makes missing data come back as an error instead of ending the process.
    int sampleRate = espeak->initialize(AUDIO_OUTPUT_SYNCHRONOUS, synthesisBufferMilliseconds,
                                        nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) {
        warning = "espeak-ng could not start (its data is missing?); speaking silently";
        return nullptr;
    }
    if (!ApplySettings(*espeak, settings, warning))
        warning += "; using its default voice";
    std::unique_ptr<AudioSink> sink;
#if TMBSPEAK_HAVE_ALSA
    if (settings.audio == AudioKind::alsa) {
        sink = MakeAlsaSink(settings.audioDevice, sampleRate, error);
        if (!sink)
            warning = error + "; speaking silently";
    }
#else
    if (settings.audio == AudioKind::alsa)
        warning = "this tmbspeak was built without ALSA; speaking silently";
#endif
    // Reached when null audio was chosen as well as when ALSA could not be used, so the engine
    // always has a sink.
    if (!sink)
        sink = MakeNullSink(sampleRate);
    return std::make_unique<EspeakEngine>(*espeak, sampleRate, std::move(sink), cut, probe);
}

} // namespace tmbspeak
