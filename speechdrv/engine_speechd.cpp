// The user's speech-dispatcher, through libspeechd: texts are sent one at a
// time as plain text messages, each when the one before has ended (its END
// or CANCEL event), with the user's own voice, rate and pitch unless the
// options set them. So the queue stays in the stand-in as with espeak: a
// cut-off drops it and CANCELs the one message speech-dispatcher holds.
// A connection that breaks (the daemon restarted) is opened again.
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

SPDConnection* Connect(const EngineSettings& settings, std::string& error) {
    char* message = nullptr;
    SPDConnection* connection =
        spd_open2("tmbspeak", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &message);
    if (!connection) {
        error = std::string("cannot reach speech-dispatcher") + (message ? ": " : "") +
                (message ? message : "");
        std::free(message);
        return nullptr;
    }
    std::free(message);
    connection->callback_end = OnMessageEnd;
    connection->callback_cancel = OnMessageEnd;
    if (spd_set_notification_on(connection, SPD_END) != 0 ||
        spd_set_notification_on(connection, SPD_CANCEL) != 0) {
        error = "speech-dispatcher does not report the end of its messages";
        spd_close(connection);
        return nullptr;
    }
    spd_set_data_mode(connection, SPD_DATA_TEXT);
    if (!settings.language.empty())
        spd_set_language(connection, settings.language.c_str());
    if (!settings.voice.empty())
        spd_set_synthesis_voice(connection, settings.voice.c_str());
    if (settings.rate)
        spd_set_voice_rate(connection, *settings.rate);
    if (settings.pitch)
        spd_set_voice_pitch(connection, *settings.pitch);
    return connection;
}

class SpeechdEngine : public Engine {
  public:
    SpeechdEngine(SPDConnection* connection, const EngineSettings& settings, CutSignal& cut)
        : connection_(connection), settings_(settings), cut_(cut) {}
    ~SpeechdEngine() override {
        if (connection_) {
            spd_cancel(connection_);
            spd_close(connection_);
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
            spd_cancel(connection_);
    }

  private:
    // The message's id, or -1 when speech-dispatcher cannot be reached.
    int Say(const std::string& utf8) {
        if (connection_) {
            int id = spd_say(connection_, SPD_TEXT, utf8.c_str());
            if (id >= 0)
                return id;
            spd_close(connection_);
            connection_ = nullptr;
        }
        std::string error;
        connection_ = Connect(settings_, error);
        if (!connection_) {
            if (!warned_)
                std::fprintf(stderr, "tmbspeak: %s; speaking silently until it is back\n",
                             error.c_str());
            warned_ = true;
            return -1;
        }
        warned_ = false;
        {
            // A new daemon numbers its messages from 1 again.
            std::lock_guard lock(messageEnds.mutex);
            messageEnds.lastEnded = 0;
        }
        return spd_say(connection_, SPD_TEXT, utf8.c_str());
    }

    SPDConnection* connection_;
    EngineSettings settings_;
    CutSignal& cut_;
    bool warned_ = false;
    bool endsReported_ = true;
};

} // namespace

std::unique_ptr<Engine> MakeSpeechdEngine(const EngineSettings& settings, CutSignal& cut,
                                          std::string& warning) {
    std::string error;
    SPDConnection* connection = Connect(settings, error);
    if (!connection) {
        warning = error + "; speaking silently";
        return nullptr;
    }
    return std::make_unique<SpeechdEngine>(connection, settings, cut);
}

} // namespace tmbspeak
