// The user's speech-dispatcher, through libspeechd: texts are sent in order
// as plain text messages, with the user's own voice, rate and pitch unless
// the options set them; a cut-off is its CANCEL.
#include "speechdrv/engine.h"

#include <cstdlib>
#include <libspeechd.h>

namespace tmbspeak {

namespace {

class SpeechdEngine : public Engine {
  public:
    explicit SpeechdEngine(SPDConnection* connection) : connection_(connection) {}
    ~SpeechdEngine() override {
        spd_cancel(connection_);
        spd_close(connection_);
    }
    void Speak(const std::string& utf8, std::uint64_t) override {
        spd_say(connection_, SPD_TEXT, utf8.c_str());
    }
    void AfterCutOff() override { spd_cancel(connection_); }

  private:
    SPDConnection* connection_;
};

} // namespace

std::unique_ptr<Engine> MakeSpeechdEngine(const EngineSettings& settings, CutSignal&,
                                          std::string& warning) {
    char* error = nullptr;
    SPDConnection* connection =
        spd_open2("tmbspeak", "speech", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!connection) {
        warning = std::string("cannot reach speech-dispatcher") + (error ? ": " : "") +
                  (error ? error : "") + "; speaking silently";
        std::free(error);
        return nullptr;
    }
    std::free(error);
    spd_set_data_mode(connection, SPD_DATA_TEXT);
    if (!settings.language.empty())
        spd_set_language(connection, settings.language.c_str());
    if (!settings.voice.empty())
        spd_set_synthesis_voice(connection, settings.voice.c_str());
    if (settings.rate)
        spd_set_voice_rate(connection, *settings.rate);
    if (settings.pitch)
        spd_set_voice_pitch(connection, *settings.pitch);
    return std::make_unique<SpeechdEngine>(connection);
}

} // namespace tmbspeak
