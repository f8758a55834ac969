/*
 * Runs a program to its end, feeding its input while gathering both outputs. The two public
 * functions differ only in the ChildOptions they pass to Run, whose single poll loop serves all
 * the pipes. The loop normally ends when both outputs have ended, or kills the child at the
 * deadline; the child is waited for afterwards in either case.
 */
#include "tests/support/run_binary.h"

#include "tests/support/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

#ifndef TIMBRALE_BIN_DIR
#define TIMBRALE_BIN_DIR "build/bin"
#endif

std::filesystem::path Program(const std::string& name) {
    return std::filesystem::path(TIMBRALE_BIN_DIR) / name;
}

namespace {

RunResult Run(const std::filesystem::path& binary, const std::vector<std::string>& args,
              const RunOptions& options, ChildOptions childOptions) {
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    childOptions.workDir = options.workDir;
    childOptions.env = options.env;
    const Child child = StartChild(argv, childOptions);
    const pid_t pid = child.pid;
    // Poll reports room for some bytes, not for the whole input. A blocking write could stall on a
    // full pipe while the child itself waits for its output to be read.
    fcntl(child.in, F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    int inFd = child.in;
    if (options.input.empty()) {
        close(inFd);
        inFd = -1;
    }
    auto deadline = std::chrono::steady_clock::now() + options.timeout;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[3];
        int n = 0;
        if (outOpen)
            fds[n++] = {child.out, POLLIN, 0};
        if (errOpen)
            fds[n++] = {child.err, POLLIN, 0};
        if (inFd >= 0)
            fds[n++] = {inFd, POLLOUT, 0};
        // The time left is worked out anew each round and cut to whole milliseconds: 379.6 ms left
        // gives poll 379, and less than one counts as timed out.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        // An interrupted poll leaves revents at 0, so the loop below passes over every entry and
        // the next round polls again.
        if (poll(fds, n, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < n; ++i) {
            // Any event counts, not just POLLIN: a pipe whose writer is gone may report only
            // POLLHUP, and the read of 0 bytes that follows is what marks it ended.
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == inFd) {
                ssize_t w =
                    ::write(inFd, options.input.data() + written, options.input.size() - written);
                if (w > 0)
                    written += static_cast<std::size_t>(w);
                // Closing is what tells the child that its input is over. A failed write also
                // stops the feeding; when the child has ended it is an error here rather than a
                // signal, as StartChild ignores SIGPIPE.
                if (w < 0 || written == options.input.size()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            char buffer[65536];
            ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
            if (r <= 0) {
                (fds[i].fd == child.out ? outOpen : errOpen) = false;
                continue;
            }
            (fds[i].fd == child.out ? result.out : result.err).append(buffer, r);
        }
    }
    if (inFd >= 0)
        close(inFd);
    close(child.out);
    close(child.err);
    result.exitCode = WaitForChild(pid);
    return result;
}

} // namespace

RunResult RunBinary(const std::filesystem::path& binary, const std::vector<std::string>& args,
                    const RunOptions& options) {
    return Run(binary, args, options, {});
}

RunResult RunBinaryOutputTo(const std::filesystem::path& binary,
                            const std::vector<std::string>& args, const RunOptions& options,
                            const std::filesystem::path& stdoutFile) {
    ChildOptions childOptions;
    childOptions.stdoutFile = stdoutFile;
    // An empty path means closed output: the child then holds no write end once it executes, so
    // result.out stays empty.
    childOptions.stdoutClosed = stdoutFile.empty();
    return Run(binary, args, options, childOptions);
}

} // namespace testsupport
