/*
 * Starts tmbspeak as a child process and reads back what it recorded. The constructor forks,
 * executes the binary and polls the runtime directory until a socket file named after the vector
 * appears; the destructor ends the child and reaps it. Between the two, pid_ tells whether there
 * is a child, and the transcript is read afresh from disk at every call.
 */
#include "tests/dict/speaker_run.h"

#include "tests/support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dicttest {

Speaker::Speaker(const std::filesystem::path& runtimeDir, std::uint8_t vector,
                 const std::filesystem::path& transcript)
    : transcript_(transcript) {
    const std::filesystem::path binary = std::filesystem::path(TIMBRALE_BIN_DIR) / "tmbspeak";
    if (!std::filesystem::exists(binary))
        return;
    char number[4];
    // Two hexadecimal digits and the terminator fit in four bytes: vector 0x0A gives "0A", passed
    // to --int and looked for as the file "int0A".
    std::snprintf(number, sizeof number, "%02X", vector);
    std::vector<std::string> arguments = {binary.string(), "--foreground",      "--engine", "none",
                                          "--transcript",  transcript.string(), "--int",    number};
    std::filesystem::create_directories(runtimeDir);
    const std::string runtime = runtimeDir.string();
    pid_ = fork();
    if (pid_ == 0) {
        setenv("TIMBRALE_RUNTIME_DIR", runtime.c_str(), 1);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffers inherited from
        // the test process.
        _exit(127);
    }
    const std::filesystem::path socket = runtimeDir / (std::string("int") + number);
    for (int i = 0; i < 1000; ++i) {
        if (std::filesystem::exists(socket))
            return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so the destructor must not signal this number.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Speaker::~Speaker() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::vector<std::string> Speaker::Transcript() const {
    std::vector<std::string> lines;
    std::istringstream in(testsupport::ReadBytes(transcript_));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace dicttest
