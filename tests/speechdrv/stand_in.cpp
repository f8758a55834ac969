#include "tests/speechdrv/stand_in.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace speechtest {

std::filesystem::path SpeechClient() {
    return SPEECH_CLIENT;
}

std::filesystem::path Tmbspeak() {
    return testsupport::Program("tmbspeak");
}

std::string VectorText(std::uint8_t vector) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", vector);
    return text;
}

namespace {

bool Connectable(const std::filesystem::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

StandIn::StandIn(const std::filesystem::path& runtimeDir, std::uint8_t vector,
                 const std::filesystem::path& files, std::vector<std::string> extra)
    : transcript_(files / ("transcript" + VectorText(vector) + ".txt")),
      spoken_(files / ("spoken" + VectorText(vector) + ".txt")) {
    std::vector<std::string> arguments = {
        Tmbspeak().string(), "--foreground",       "--int",    VectorText(vector),
        "--transcript",      transcript_.string(), "--spoken", spoken_.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::string runtime = runtimeDir.string();
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that crashes leaves no stand-in behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("TIMBRALE_RUNTIME_DIR", runtime.c_str(), 1);
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Listening once its socket takes a connection (a stale one left by a
    // killed stand-in does not).
    std::filesystem::path socket = runtimeDir / ("int" + VectorText(vector));
    for (int i = 0; i < 4000; ++i) {
        if (Connectable(socket))
            return;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

StandIn::~StandIn() {
    Kill(SIGKILL);
}

void StandIn::Kill(int signal) {
    if (pid_ <= 0)
        return;
    ::kill(pid_, signal);
    Wait();
}

void StandIn::Stop() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGSTOP);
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
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> StandIn::Transcript() const {
    return testsupport::SplitLines(testsupport::ReadBytes(transcript_));
}

std::vector<std::string> StandIn::Spoken() const {
    return testsupport::SplitLines(testsupport::ReadBytes(spoken_));
}

bool StandIn::WaitForSpoken(const std::string& line) const {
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
