/*
 * Starts tmbspeak as a child process and watches it from outside, through signals, its exit code
 * and the two log files it writes. Both constructors derive the log paths from the vector and then
 * go through Start, which sets pid_. From then on pid_ is the shared state: positive while there
 * is a child to signal and reap, -1 once it has been waited for. The clock reaches the child
 * through a file named in its environment.
 */
#include "tests/speechdrv/stand_in.h"

#include "tests/support/child_process.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace speechtest {

std::filesystem::path SpeechClient() {
    return SPEECH_CLIENT;
}

std::filesystem::path Tmbspeak() {
    return testsupport::Program("tmbspeak");
}

HandClock::HandClock(std::filesystem::path file) : file_(std::move(file)) {
    Advance(std::chrono::milliseconds(0));
}

void HandClock::Advance(std::chrono::milliseconds by) {
    // The file holds the total, not the step: after Advance(500ms) and Advance(200ms) it reads
    // 700, which the reader adds to its fixed start.
    offset_ += by;
    // Whole or not at all: the stand-in may read it at any moment.
    std::filesystem::path temporary = file_.string() + ".new";
    testsupport::WriteBytes(temporary, std::to_string(offset_.count()));
    std::filesystem::rename(temporary, file_);
}

StandIn::StandIn(const std::filesystem::path& runtimeDir, std::uint8_t vector,
                 const std::filesystem::path& files, std::vector<std::string> extra)
    : transcript_(files / ("transcript" + VectorText(vector) + ".txt")),
      spoken_(files / ("spoken" + VectorText(vector) + ".txt")) {
    Start(Tmbspeak(), runtimeDir, vector, extra, {});
}

StandIn::StandIn(const std::filesystem::path& runtimeDir, std::uint8_t vector,
                 const std::filesystem::path& files, const HandClock& clock)
    : transcript_(files / ("transcript" + VectorText(vector) + ".txt")),
      spoken_(files / ("spoken" + VectorText(vector) + ".txt")) {
    Start(SpeechClient().parent_path() / "tmbspeak_hand_clock", runtimeDir, vector,
          {"--engine", "none"}, {{"TIMBRALE_TEST_SERVING_CLOCK", clock.File().string()}});
}

void StandIn::Start(const std::filesystem::path& program, const std::filesystem::path& runtimeDir,
                    std::uint8_t vector, const std::vector<std::string>& extra,
                    std::map<std::string, std::string> env) {
    std::vector<std::string> arguments = {program.string(),   "--foreground",  "--int",
                                          VectorText(vector), "--transcript",  transcript_.string(),
                                          "--spoken",         spoken_.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // A test that crashes leaves no stand-in behind.
    testsupport::ChildOptions options;
    options.env = std::move(env);
    // Set after the caller's map is moved in, so runtimeDir wins over an entry of the same name.
    options.env["TIMBRALE_RUNTIME_DIR"] = runtimeDir.string();
    options.io = testsupport::ChildOptions::Io::quietButErrors;
    options.dieWithTest = true;
    pid_ = testsupport::StartChild(arguments, options).pid;
    // Listening once its socket takes a connection (a stale one left by a
    // killed stand-in does not).
    std::optional<int> ended;
    // Only a child that has ended clears pid_. If the wait merely runs out, pid_ stays, so the
    // destructor can still kill the child.
    if (!testsupport::WaitForSocket(runtimeDir / ("int" + VectorText(vector)), pid_,
                                    std::chrono::seconds(20), &ended) &&
        ended)
        pid_ = -1;
}

StandIn::~StandIn() {
    Kill(SIGKILL);
}

void StandIn::Kill(int signal) {
    // kill() with 0 or -1 would signal a whole group of processes, the test among them.
    if (pid_ <= 0)
        return;
    ::kill(pid_, signal);
    // Blocks until the child ends, so the signal must be one that ends it.
    Wait();
}

void StandIn::Stop() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGSTOP);
    // WUNTRACED lets waitpid return at the stop. The child is not reaped by that, so pid_ stays
    // valid for Resume and Wait.
    int status = 0;
    ::waitpid(pid_, &status, WUNTRACED);
}

void StandIn::Resume() {
    if (pid_ > 0)
        ::kill(pid_, SIGCONT);
}

int StandIn::Terminate() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    return Wait();
}

int StandIn::Wait() {
    if (pid_ <= 0)
        return -1;
    int exitCode = testsupport::WaitForChild(pid_);
    // The process number may be reused once reaped; a later Kill, Terminate or destructor then
    // does nothing.
    pid_ = -1;
    return exitCode;
}

std::vector<std::string> StandIn::Transcript() const {
    return testsupport::SplitLines(testsupport::ReadBytes(transcript_));
}

std::vector<std::string> StandIn::Spoken() const {
    return testsupport::SplitLines(testsupport::ReadBytes(spoken_));
}

bool StandIn::WaitForSpoken(const std::string& line) const {
    // 1000 tries with 10 ms between them: at least 10 s before giving up. The log is read anew
    // each time, and only a whole line matches.
    for (int i = 0; i < 1000; ++i) {
        for (const auto& spoken : Spoken())
            if (spoken == line)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

testsupport::RunResult StandInTest::RunClient(const std::vector<std::string>& arguments) const {
    return testsupport::RunBinary(SpeechClient(), arguments, {dir_.path(), "", Env()});
}

testsupport::RunResult StandInTest::RunTmbspeak(const std::vector<std::string>& arguments) const {
    return testsupport::RunBinary(Tmbspeak(), arguments, {dir_.path(), "", Env()});
}

} // namespace speechtest
