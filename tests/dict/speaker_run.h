// The speech driver stand-in tmbspeak, silent, at one interrupt of a runtime
// directory of the test, with its transcript of every call received.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dicttest {

class Speaker {
  public:
    // Starts tmbspeak --foreground --engine none --transcript ... --int <vector>
    // and waits until it listens; Running() is false when it could not start
    // (or is not built).
    Speaker(const std::filesystem::path& runtimeDir, std::uint8_t vector,
            const std::filesystem::path& transcript);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    bool Running() const { return pid_ > 0; }
    // The lines of the transcript so far.
    std::vector<std::string> Transcript() const;

  private:
    std::filesystem::path transcript_;
    pid_t pid_ = -1;
};

} // namespace dicttest
