#include "tests/support/speech_driver.h"

#include "tests/support/run_binary.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

std::string VectorText(int vector) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", vector & 0xFF);
    return text;
}

} // namespace

SpeechDriver::SpeechDriver(int vector) {
    std::filesystem::path runtime = dir_ / "run";
    std::filesystem::create_directory(runtime);
    chmod(runtime.c_str(), 0700);
    std::string binary = Program("tmbspeak").string();
    std::string transcript = (dir_ / "transcript.txt").string();
    std::string vectorText = VectorText(vector);
    pid_ = fork();
    if (pid_ == 0) {
        // It goes with the test, whatever way the test ends, and never holds
        // the test runner's output open.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("TIMBRALE_RUNTIME_DIR", runtime.c_str(), 1);
        int devNull = ::open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execl(binary.c_str(), binary.c_str(), "--foreground", "--engine", "none", "--transcript",
              transcript.c_str(), "--int", vectorText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Listening once its socket exists.
    std::filesystem::path socket = runtime / ("int" + vectorText);
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(socket))
            return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SpeechDriver::~SpeechDriver() {
    Kill();
}

void SpeechDriver::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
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
