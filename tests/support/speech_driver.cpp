/*
 * Runs the tmbspeak program in a temporary directory and turns its transcript into calls and
 * spoken texts. The constructor returns once the driver's socket is there or the start has failed;
 * a failed start does not throw but leaves pid_ at -1, which Running reports. Transcript reads the
 * file afresh, Calls filters it, and Spoken translates what Calls leaves.
 */
#include "tests/support/speech_driver.h"

#include "platform/hex_byte.h"
#include "tests/support/child_process.h"
#include "tests/support/run_binary.h"

#include <chrono>
#include <csignal>
#include <sys/stat.h>

namespace testsupport {

std::string VectorText(int vector) {
    return platform::HexByte(static_cast<std::uint8_t>(vector & 0xFF));
}

SpeechDriver::SpeechDriver(int vector) {
    std::filesystem::path runtime = dir_ / "run";
    std::filesystem::create_directory(runtime);
    chmod(runtime.c_str(), 0700);
    std::string vectorText = VectorText(vector);
    // It goes with the test, whatever way the test ends, and never holds the
    // test runner's output open.
    ChildOptions options;
    options.env = Env();
    options.io = ChildOptions::Io::quiet;
    options.dieWithTest = true;
    pid_ = StartChild({Program("tmbspeak").string(), "--foreground", "--engine", "none",
                       "--transcript", (dir_ / "transcript.txt").string(), "--int", vectorText},
                      options)
               .pid;
    // The socket's appearance is the sign that the driver can be reached. After 20 seconds without
    // it a driver still running is stopped, so both failures leave Running false.
    std::optional<int> ended;
    if (WaitForSocket(runtime / ("int" + vectorText), pid_, std::chrono::seconds(20), &ended))
        return;
    if (ended)
        pid_ = -1; // it ended at once (the vector was taken)
    else
        Kill();
}

SpeechDriver::~SpeechDriver() {
    Kill();
}

void SpeechDriver::Kill() {
    // Resetting pid_ makes a second call harmless, as when a test calls Kill and the destructor
    // follows; the old number could by then belong to another process.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        WaitForChild(pid_);
        pid_ = -1;
    }
}

std::map<std::string, std::string> SpeechDriver::Env() const {
    return {{"TIMBRALE_RUNTIME_DIR", (dir_ / "run").string()}};
}

std::vector<std::string> SpeechDriver::Transcript() const {
    return SplitLines(ReadBytes(dir_ / "transcript.txt"));
}

std::vector<std::string> SpeechDriver::Calls() const {
    std::vector<std::string> calls;
    for (auto& line : Transcript())
        if (line != "16 17")
            calls.push_back(line);
    return calls;
}

std::vector<std::string> SpeechDriver::Spoken() const {
    std::vector<std::string> spoken;
    for (const std::string& call : Calls()) {
        if (call == "03 00")
            spoken.push_back(cutOffMark);
        else if (call.rfind("1A 00 ", 0) == 0 || call.rfind("00 00 ", 0) == 0)
            spoken.push_back(call.substr(6));
        else if (call == "1A 00")
            spoken.push_back("");
        else
            spoken.push_back("?" + call);
    }
    return spoken;
}

} // namespace testsupport
