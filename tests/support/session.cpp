/*
 * Drives a running program through pipes and follows it by the screens in its console log. The
 * constructor starts the child and makes both output pipes non-blocking; Send feeds keys, and
 * WaitForKeyReads polls the log until enough full screens stand in it. Output read on the way
 * gathers in result_, which Finish completes and returns. An end noticed by WaitForKeyReads is
 * kept in finished_, so that Finish does not wait for the same child again.
 */
#include "tests/support/session.h"

#include "tests/support/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

// Moves whatever the pipe holds now into text; false once it is closed.
bool Drain(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r > 0) {
            text.append(buffer, static_cast<std::size_t>(r));
            continue;
        }
        // Nothing to read now (EAGAIN) or an interrupted read leaves the pipe open, so the caller
        // tries again later. End of file and other errors both count as closed.
        if (r < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        return false;
    }
}

// Screens of the log written in full: a line "screen" and its 25 rows. A
// screen still being written when the log is read does not count yet.
int CountScreens(const std::string& log) {
    int count = 0;
    std::size_t pos = 0;
    while ((pos = log.find("screen\n", pos)) != std::string::npos) {
        pos += 7;
        // A match counts only at the start of a line: pos is now 7 past the match, so pos 7 means
        // the log's first byte and log[pos - 8] is the byte before the match.
        if (pos != 7 && log[pos - 8] != '\n')
            continue;
        std::size_t end = pos;
        int rows = 0;
        // A row counts once its LF is there. With 24 rows and half of the 25th written, find fails
        // at rows 24 and the screen is left out.
        while (rows < 25 && (end = log.find('\n', end)) != std::string::npos) {
            ++rows;
            ++end;
        }
        if (rows == 25)
            ++count;
    }
    return count;
}

} // namespace

Session::Session(const std::filesystem::path& binary, const std::vector<std::string>& args,
                 const RunOptions& options) {
    // Either way logPath_ ends up naming the file the child is told to write, since Log reads from
    // there.
    logPath_ = dir_ / "console.log";
    std::map<std::string, std::string> env = options.env;
    if (!env.count("TIMBRALE_CONSOLE_LOG"))
        env["TIMBRALE_CONSOLE_LOG"] = logPath_.string();
    else
        logPath_ = env["TIMBRALE_CONSOLE_LOG"];

    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const Child child = StartChild(argv, {options.workDir, env});
    pid_ = child.pid;
    inFd_ = child.in;
    outFd_ = child.out;
    errFd_ = child.err;
    // Drain reads until the pipe is empty; on a blocking pipe that last read would hang until the
    // program wrote again.
    fcntl(outFd_, F_SETFL, O_NONBLOCK);
    fcntl(errFd_, F_SETFL, O_NONBLOCK);
}

Session::~Session() {
    if (!finished_)
        Finish(std::chrono::seconds(2));
}

void Session::Send(const std::string& keys) {
    std::size_t written = 0;
    while (written < keys.size() && inFd_ >= 0) {
        ssize_t w = ::write(inFd_, keys.data() + written, keys.size() - written);
        // A write may take part of the keys, so the loop goes on from written. When a write fails,
        // the remaining keys are dropped without a report.
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        written += static_cast<std::size_t>(w);
    }
}

std::string Session::Log() const {
    return ReadBytes(logPath_);
}

int Session::KeyReads() const {
    return CountScreens(Log());
}

bool Session::WaitForKeyReads(int n, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Emptying the pipes on each turn keeps the program from blocking on a full one before it
        // reaches its next key read.
        Drain(outFd_, result_.out);
        Drain(errFd_, result_.err);
        if (KeyReads() >= n)
            return true;
        if (std::optional<int> exitCode = ChildEnded(pid_)) {
            finished_ = true;
            result_.exitCode = *exitCode;
            // The log is counted again because the program may have written its last screens
            // between the count above and its end.
            return KeyReads() >= n;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

RunResult Session::Finish(std::chrono::milliseconds timeout) {
    // Closing the pipe gives the program end of file once it has read the keys already sent.
    if (inFd_ >= 0) {
        close(inFd_);
        inFd_ = -1;
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as none. The killed
        // child is still waited for below, and what it wrote so far stays in the result.
        if (left.count() <= 0) {
            result_.timedOut = true;
            kill(pid_, SIGKILL);
            break;
        }
        pollfd fds[2];
        int n = 0;
        if (outOpen)
            fds[n++] = {outFd_, POLLIN, 0};
        if (errOpen)
            fds[n++] = {errFd_, POLLIN, 0};
        poll(fds, n, static_cast<int>(left.count()));
        if (outOpen)
            outOpen = Drain(outFd_, result_.out);
        if (errOpen)
            errOpen = Drain(errFd_, result_.err);
    }
    close(outFd_);
    close(errFd_);
    if (!finished_) {
        result_.exitCode = WaitForChild(pid_);
        finished_ = true;
    }
    return result_;
}

} // namespace testsupport
