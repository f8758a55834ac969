/*
 * Picks the speech engine from the settings and the libraries built in, with the silent engine as
 * the fallback.
 */
#include "speechdrv/engine.h"

namespace tmbspeak {

std::unique_ptr<Engine> MakeEngine(const EngineSettings& settings, CutSignal& cut,
                                   [[maybe_unused]] HandoffProbe* probe, std::string& warning) {
    std::unique_ptr<Engine> engine;
    switch (settings.kind) {
    case EngineKind::espeak:
#if TMBSPEAK_HAVE_ESPEAK
        engine = MakeEspeakEngine(settings, cut, probe, warning);
#else
        warning = "this tmbspeak was built without libespeak-ng; speaking silently";
#endif
        break;
    case EngineKind::speechd:
#if TMBSPEAK_HAVE_SPEECHD
        engine = MakeSpeechdEngine(settings, cut, warning);
#else
        warning = "this tmbspeak was built without libspeechd; speaking silently";
#endif
        break;
    case EngineKind::none:
        break;
    }
    // Null means that no voice was asked for, or that the chosen engine is unavailable and warning
    // already says why. Callers therefore always get an engine.
    if (!engine)
        engine = MakeSilentEngine(settings, cut);
    return engine;
}

} // namespace tmbspeak
