// The user's speech-dispatcher, through libspeechd: texts are sent one at a
// time as plain text messages, each when the one before has ended (its END
// or CANCEL event), with the user's own voice, rate and pitch unless the
// options set them. So the queue stays in the stand-in as with espeak: a
// cut-off drops it and CANCELs the one message speech-dispatcher holds.
// A connection that breaks (the daemon restarted), or a daemon that was not
// there at the start, is tried again at the next text, at most once a
// second; until it is reached the texts are dropped, and a notice says so
// once, and another when it is back.
#include "platform/shared_library.h"
#include "speechdrv/engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <libspeechd.h>
#include <mutex>

namespace tmbspeak {

namespace {

// The calls of libspeechd the engine makes; the library is loaded when the
// engine first starts.
struct SpeechdCalls {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_set_notification_on) setNotificationOn = nullptr;
    decltype(&spd_set_data_mode) setDataMode = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_set_synthesis_voice) setSynthesisVoice = nullptr;
    decltype(&spd_set_voice_rate) setVoiceRate = nullptr;
    decltype(&spd_set_voice_pitch) setVoicePitch = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_say) say = nullptr;
};

const SpeechdCalls* Speechd(std::string& error) {
    return platform::LoadCalls<SpeechdCalls>(
        TMBSPEAK_SPEECHD_SONAME,
        [](platform::SharedLibrary& library, SpeechdCalls& calls, std::string& failure) {
            return library.Find("spd_open2", calls.open2, failure) &&
                   library.Find("spd_close", calls.close, failure) &&
                   library.Find("spd_set_notification_on", calls.setNotificationOn, failure) &&
                   library.Find("spd_set_data_mode", calls.setDataMode, failure) &&
                   library.Find("spd_set_language", calls.setLanguage, failure) &&
                   library.Find("spd_set_synthesis_voice", calls.setSynthesisVoice, failure) &&
                   library.Find("spd_set_voice_rate", calls.setVoiceRate, failure) &&
                   library.Find("spd_set_voice_pitch", calls.setVoicePitch, failure) &&
                   library.Find("spd_cancel", calls.cancel, failure) &&
                   library.Find("spd_say", calls.say, failure);
        },
        error);
}

// The end of the message being spoken, told by libspeechd's event thread.
// libspeechd's callbacks carry no context, and a stand-in has one engine.
struct MessageEnds {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t lastEnded = 0; // message ids grow
};

MessageEnds messageEnds;

void OnMessageEnd(std::size_t messageId, std::size_t, SPDNotificationType) {
    {
        std::lock_guard lock(messageEnds.mutex);
        messageEnds.lastEnded = std::max(messageEnds.lastEnded, messageId);
    }
    messageEnds.changed.notify_all();
}

// The longest a message is waited for when no event comes (a daemon that
// hangs): far longer than the slowest voice takes to say it.
std::chrono::milliseconds LongestWait(const std::string& utf8) {
    return std::chrono::milliseconds(5000 + 300 * static_cast<long>(utf8.size()));
}

// How often a daemon that cannot be reached is tried again.
constexpr auto retryInterval = std::chrono::seconds(1);

// libspeechd's reasons end with a line end, some hold one inside: a notice
// is one line.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

SPDConnection* Connect(const SpeechdCalls& spd, const EngineSettings& settings,
                       std::string& error) {
    char* message = nullptr;
    SPDConnection* connection =
        spd.open2("tmbspeak", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &message);
    if (!connection) {
        error =
            "cannot reach speech-dispatcher" + (message ? ": " + OneLine(message) : std::string());
        std::free(message);
        return nullptr;
    }
    std::free(message);
    connection->callback_end = OnMessageEnd;
    connection->callback_cancel = OnMessageEnd;
    if (spd.setNotificationOn(connection, SPD_END) != 0 ||
        spd.setNotificationOn(connection, SPD_CANCEL) != 0) {
        error = "speech-dispatcher does not report the end of its messages";
        spd.close(connection);
        return nullptr;
    }
    spd.setDataMode(connection, SPD_DATA_TEXT);
    if (!settings.language.empty())
        spd.setLanguage(connection, settings.language.c_str());
    if (!settings.voice.empty())
        spd.setSynthesisVoice(connection, settings.voice.c_str());
    if (settings.rate)
        spd.setVoiceRate(connection, *settings.rate);
    if (settings.pitch)
        spd.setVoicePitch(connection, *settings.pitch);
    return connection;
}

std::string SilentNotice(const std::string& error) {
    return error + "; speech is silent until it is back";
}

class SpeechdEngine : public Engine {
  public:
    // connection is null when the daemon could not be reached at the start.
    SpeechdEngine(const SpeechdCalls& spd, SPDConnection* connection,
                  const EngineSettings& settings, CutSignal& cut)
        : spd_(spd), connection_(connection), settings_(settings), cut_(cut), warned_(!connection),
          lastAttempt_(std::chrono::steady_clock::now()) {}
    ~SpeechdEngine() override {
        if (connection_) {
            spd_.cancel(connection_);
            spd_.close(connection_);
        }
    }
    void Speak(const std::string& utf8, std::uint64_t generation) override {
        int id = Say(utf8);
        if (id < 0 || !endsReported_)
            return;
        std::unique_lock lock(messageEnds.mutex);
        bool ended = messageEnds.changed.wait_for(lock, LongestWait(utf8), [&] {
            return messageEnds.lastEnded >= static_cast<std::size_t>(id) ||
                   !cut_.IsCurrent(generation);
        });
        if (!ended) {
            // A daemon whose audio output does not work takes the texts and
            // never ends them: say so, and stop waiting for it.
            std::fprintf(stderr,
                         "tmbspeak: speech-dispatcher has not finished a message; its audio "
                         "output may not work (see tmbspeak(1), NOTES)\n");
            endsReported_ = false;
        }
    }
    void CutOff() override {
        // Wakes the wait of Speak; the CANCEL itself is sent after it.
        { std::lock_guard lock(messageEnds.mutex); }
        messageEnds.changed.notify_all();
    }
    void AfterCutOff() override {
        if (connection_)
            spd_.cancel(connection_);
    }
    bool Ready() override {
        if (connection_)
            return true;
        auto now = std::chrono::steady_clock::now();
        if (now - lastAttempt_ < retryInterval)
            return false;
        return Reconnect();
    }

  private:
    // The message's id, or -1 when speech-dispatcher cannot be reached.
    int Say(const std::string& utf8) {
        if (connection_) {
            int id = spd_.say(connection_, SPD_TEXT, utf8.c_str());
            if (id >= 0)
                return id;
            spd_.close(connection_);
            connection_ = nullptr;
        }
        if (!Reconnect())
            return -1;
        return spd_.say(connection_, SPD_TEXT, utf8.c_str());
    }

    // Opens a new connection; false (with the notice given once) when the
    // daemon cannot be reached.
    bool Reconnect() {
        lastAttempt_ = std::chrono::steady_clock::now();
        std::string error;
        connection_ = Connect(spd_, settings_, error);
        if (!connection_) {
            if (!warned_)
                std::fprintf(stderr, "tmbspeak: %s\n", SilentNotice(error).c_str());
            warned_ = true;
            return false;
        }
        if (warned_)
            std::fprintf(stderr, "tmbspeak: speech-dispatcher is back; speaking again\n");
        warned_ = false;
        {
            // A new daemon numbers its messages from 1 again.
            std::lock_guard lock(messageEnds.mutex);
            messageEnds.lastEnded = 0;
        }
        // And it reports their ends again, even when the one before went away
        // in the middle of a message and left its end unreported.
        endsReported_ = true;
        return true;
    }

    const SpeechdCalls& spd_;
    SPDConnection* connection_;
    EngineSettings settings_;
    CutSignal& cut_;
    bool warned_;
    std::chrono::steady_clock::time_point lastAttempt_;
    bool endsReported_ = true;
};

} // namespace

std::unique_ptr<Engine> MakeSpeechdEngine(const EngineSettings& settings, CutSignal& cut,
                                          std::string& warning) {
    std::string error;
    const SpeechdCalls* spd = Speechd(error);
    if (!spd) {
        warning = error + "; speaking silently";
        return nullptr;
    }
    SPDConnection* connection = Connect(*spd, settings, error);
    if (!connection)
        warning = SilentNotice(error);
    return std::make_unique<SpeechdEngine>(*spd, connection, settings, cut);
}

} // namespace tmbspeak
