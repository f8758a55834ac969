#include "tests/support/run_binary.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

#ifndef TIMBRALE_BIN_DIR
#define TIMBRALE_BIN_DIR "build/bin"
#endif

std::filesystem::path Program(const std::string& name) {
    return std::filesystem::path(TIMBRALE_BIN_DIR) / name;
}

namespace {

// Where the program's standard output goes.
enum class Output { captured, toFile, closed };

RunResult Run(const std::filesystem::path& binary, const std::vector<std::string>& args,
              const RunOptions& options, Output output, const std::filesystem::path& stdoutFile) {
    // A program that ends before it has read all its keys must not take the
    // test down with it.
    signal(SIGPIPE, SIG_IGN);
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC))
        throw std::runtime_error("pipe failed");

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        if (!options.env.count(key))
            envStrings.push_back(entry);
    }
    for (auto& [key, value] : options.env)
        envStrings.push_back(key + "=" + value);

    std::vector<std::string> argStrings{binary.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        if (output == Output::closed) {
            close(1);
        } else if (output == Output::toFile) {
            int file = open(stdoutFile.c_str(), O_WRONLY | O_CLOEXEC);
            if (file < 0 || dup2(file, 1) < 0)
                _exit(125);
        }
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv, envp;
        for (auto& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    int inFd = inPipe[1];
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
            fds[n++] = {outPipe[0], POLLIN, 0};
        if (errOpen)
            fds[n++] = {errPipe[0], POLLIN, 0};
        if (inFd >= 0)
            fds[n++] = {inFd, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, n, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < n; ++i) {
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == inFd) {
                ssize_t w =
                    ::write(inFd, options.input.data() + written, options.input.size() - written);
                if (w > 0)
                    written += static_cast<std::size_t>(w);
                if (w < 0 || written == options.input.size()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            char buffer[65536];
            ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
            if (r <= 0) {
                (fds[i].fd == outPipe[0] ? outOpen : errOpen) = false;
                continue;
            }
            (fds[i].fd == outPipe[0] ? result.out : result.err).append(buffer, r);
        }
    }
    if (inFd >= 0)
        close(inFd);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace

RunResult RunBinary(const std::filesystem::path& binary, const std::vector<std::string>& args,
                    const RunOptions& options) {
    return Run(binary, args, options, Output::captured, {});
}

RunResult RunBinaryOutputTo(const std::filesystem::path& binary,
                            const std::vector<std::string>& args, const RunOptions& options,
                            const std::filesystem::path& stdoutFile) {
    return Run(binary, args, options, stdoutFile.empty() ? Output::closed : Output::toFile,
               stdoutFile);
}

} // namespace testsupport
