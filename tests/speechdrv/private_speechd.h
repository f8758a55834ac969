// A speech-dispatcher of a test's own: the Debian daemon and its espeak-ng
// module with their own configuration, runtime and log directories, its
// sound sent through an ALSA file device into a pipe that the test reads, so
// that the test decides how fast the "sound card" plays.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <thread>

namespace speechtest {

class PrivateSpeechd {
  public:
    // Starts the daemon in dir and waits until it takes connections. When it
    // cannot run here, Running() is false and Why() says why.
    explicit PrivateSpeechd(const std::filesystem::path& dir);
    ~PrivateSpeechd();
    PrivateSpeechd(const PrivateSpeechd&) = delete;
    PrivateSpeechd& operator=(const PrivateSpeechd&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Why() const { return why_; }
    // The SPEECHD_ADDRESS of this daemon.
    std::string Address() const;
    // Reads what the daemon has played so far, without waiting (0: nothing).
    std::size_t ReadSound();
    // Every sample played so far (signed 16-bit, as the module gives them).
    const std::string& Sound() const { return sound_; }
    // The loudest sample from the byte offset on.
    int Peak(std::size_t from = 0) const;
    // The end of the daemon's own log, for failure messages.
    std::string Log() const;
    // True when its log holds the text.
    bool Logged(const std::string& text) const;

  private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int audio_ = -1;
    std::string sound_;
    std::string why_;
};

// Reads the sound while the condition is false, up to the time given; true
// when the condition came.
template <typename Condition>
bool PlayUntil(PrivateSpeechd& speechd, Condition condition,
               std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (speechd.ReadSound() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace speechtest
