// An interactive run of a built program: keys are sent while it runs, and the
// test waits until the program has begun to read a key before sending more,
// so that "a key is waiting" means what it means for a user.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace testsupport {

class Session {
  public:
    // Starts binary with args; the console log goes to a file of the session
    // (TIMBRALE_CONSOLE_LOG) unless options.env sets it.
    Session(const std::filesystem::path& binary, const std::vector<std::string>& args,
            const RunOptions& options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sends bytes to the program's standard input.
    void Send(const std::string& keys);
    // Waits until the program has begun its n-th key read (1-based) or ended.
    // False on timeout.
    bool WaitForKeyReads(int n, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Key reads begun so far.
    int KeyReads() const;
    // The console log so far.
    std::string Log() const;
    // Closes standard input and waits for the end (killing it after timeout).
    RunResult Finish(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    TempDir dir_;
    std::filesystem::path logPath_;
    pid_t pid_ = -1;
    int inFd_ = -1, outFd_ = -1, errFd_ = -1;
    bool finished_ = false;
    RunResult result_;
};

} // namespace testsupport
