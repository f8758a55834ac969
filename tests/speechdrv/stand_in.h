// A tmbspeak started by a test (in the foreground, silent unless told
// otherwise), in the test's own runtime directory, with its transcript and
// spoken log in files of the test.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace speechtest {

// The serving clock of the tests' own tmbspeak (stand_in_clock.cpp): it
// stands still until the test moves it on.
class HandClock {
  public:
    explicit HandClock(std::filesystem::path file);
    void Advance(std::chrono::milliseconds by);
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    std::chrono::milliseconds offset_{0};
};

class StandIn {
  public:
    // Starts tmbspeak --foreground --int <vector> --transcript ... --spoken ...
    // plus the extra arguments (default: --engine none) in runtimeDir, and
    // waits until its socket is there or it has ended.
    StandIn(const std::filesystem::path& runtimeDir, std::uint8_t vector,
            const std::filesystem::path& files,
            std::vector<std::string> extra = {"--engine", "none"});
    // The same with --engine none, its serving clock the one given.
    StandIn(const std::filesystem::path& runtimeDir, std::uint8_t vector,
            const std::filesystem::path& files, const HandClock& clock);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool Running() const { return pid_ > 0; }
    std::vector<std::string> Transcript() const;
    std::vector<std::string> Spoken() const;
    // Waits until the spoken log holds the line (true) or a while passes.
    bool WaitForSpoken(const std::string& line) const;
    void Kill(int signal);
    // SIGSTOP, once it has stopped: it listens but answers nothing.
    void Stop();
    void Resume(); // SIGCONT
    pid_t Pid() const { return pid_; }
    // SIGTERM, then its exit code.
    int Terminate();
    // Waits for the end after a signal or an unload; its exit code.
    int Wait();

  private:
    void Start(const std::filesystem::path& program, const std::filesystem::path& runtimeDir,
               std::uint8_t vector, const std::vector<std::string>& extra,
               std::map<std::string, std::string> env);
    std::filesystem::path transcript_, spoken_;
    pid_t pid_ = -1;
};

std::filesystem::path SpeechClient();
std::filesystem::path Tmbspeak();
using testsupport::VectorText;

// A test with its own runtime directory; programs run with Env().
class StandInTest : public ::testing::Test {
  protected:
    std::filesystem::path RuntimeDir() const { return dir_ / "run"; }
    std::map<std::string, std::string> Env() const {
        return {{"TIMBRALE_RUNTIME_DIR", RuntimeDir().string()}};
    }
    testsupport::RunResult RunClient(const std::vector<std::string>& arguments) const;
    testsupport::RunResult RunTmbspeak(const std::vector<std::string>& arguments) const;
    testsupport::TempDir dir_;
};

} // namespace speechtest
