// The speech driver stand-in started for a test: silent engine, transcript in
// a file, its own runtime directory. Programs run with Env() find it.
#pragma once

#include "tests/support/temp_dir.h"

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A vector as two hex digits ("60"), as in the socket's name "int60".
std::string VectorText(int vector);

class SpeechDriver {
  public:
    // Starts tmbspeak at the vector (60h-6Fh) and waits until it listens.
    explicit SpeechDriver(int vector = 0x60);
    ~SpeechDriver();
    SpeechDriver(const SpeechDriver&) = delete;
    SpeechDriver& operator=(const SpeechDriver&) = delete;

    bool Running() const { return pid_ > 0; }
    // The settings a program needs to reach this driver.
    std::map<std::string, std::string> Env() const;
    // Transcript lines so far (waits briefly for the file to settle).
    std::vector<std::string> Transcript() const;
    // Lines of the transcript without the presence call ("16 17").
    std::vector<std::string> Calls() const;
    // The calls as what was spoken: a text or a character as itself (UTF-8,
    // a backslash as \x5C), a cut-off as cutOffMark, any other call as "?"
    // and its line.
    std::vector<std::string> Spoken() const;
    static constexpr const char* cutOffMark = "<cut>";
    void Kill();

  private:
    TempDir dir_;
    pid_t pid_ = -1;
};

} // namespace testsupport
