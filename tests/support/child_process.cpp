/*
 * Starts child programs with fork and execve, and collects their exit codes. StartChild prepares
 * arguments, environment and pipes, then forks; the child wires up its descriptors and executes,
 * while the parent keeps the opposite pipe ends in the returned Child. The caller owns those
 * descriptors and has to close them. A child's status can be collected once only, by whichever of
 * WaitForChild, ChildEnded or WaitForSocket sees the end first.
 */
#include "tests/support/child_process.h"

#include "tests/support/raw_socket.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& settings) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Inherited entries that the settings name are dropped, so no name stands twice: with HOME
        // set to /tmp, "HOME=/root" is skipped here and "HOME=/tmp" appended below.
        if (!settings.count(entry.substr(0, entry.find('='))))
            entries.push_back(entry);
    }
    for (const auto& [key, value] : settings)
        entries.push_back(key + "=" + value);
    return entries;
}

// The pointers aim into the given strings, so the vector must outlive them and stay unchanged;
// execve finds the end of the list by the null pointer.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Child StartChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    // A program that ends before it has read all its keys must not take the
    // test down with it.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args = argv, env = ChildEnvironment(options.env);
    std::vector<char*> argp = Pointers(args), envp = Pointers(env);
    const bool pipes = options.io == ChildOptions::Io::pipes;
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    // Close-on-exec removes the original pipe ends at execve, while the copies made by dup2 stay
    // open. Otherwise the child would hold a write end of its own input and never see it end.
    if (pipes &&
        (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)))
        throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    Child child;
    child.pid = fork();
    if (child.pid < 0)
        throw std::runtime_error("fork failed");
    if (child.pid == 0) {
        if (options.dieWithTest) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) // the test ended before the line above
                _exit(127);
        }
        if (pipes) {
            dup2(inPipe[0], 0);
            dup2(outPipe[1], 1);
            dup2(errPipe[1], 2);
            if (options.stdoutClosed) {
                close(1);
            } else if (!options.stdoutFile.empty()) {
                // Without O_CREAT the file has to exist already; failing to open it ends the child
                // with 125.
                int file = open(options.stdoutFile.c_str(), O_WRONLY | O_CLOEXEC);
                if (file < 0 || dup2(file, 1) < 0)
                    _exit(125);
            }
        } else if (options.io != ChildOptions::Io::inherited) {
            int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, 0);
            dup2(devNull, 1);
            if (options.io == ChildOptions::Io::quiet)
                dup2(devNull, 2);
            // If the test itself runs with a standard stream closed, open may return 0, 1 or 2,
            // which must then stay open.
            if (devNull > 2)
                close(devNull);
        }
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
            _exit(126);
        execve(argp[0], argp.data(), envp.data());
        // Reached only when execve fails; _exit skips the exit handlers and stream buffers copied
        // from the test.
        _exit(127);
    }
    if (pipes) {
        // The child's ends must go here too: reading child.out or child.err reaches its end only
        // once no write end is left open.
        close(inPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        child.in = inPipe[1];
        child.out = outPipe[0];
        child.err = errPipe[0];
    }
    return child;
}

int ExitCodeOf(int status) {
    // A child killed by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int WaitForChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return ExitCodeOf(status);
}

std::optional<int> ChildEnded(pid_t pid) {
    int status = 0;
    // waitpid returns 0 while the child runs and -1 when its status was already collected; both
    // give nothing.
    if (waitpid(pid, &status, WNOHANG) == pid)
        return ExitCodeOf(status);
    return std::nullopt;
}

bool WaitForSocket(const std::filesystem::path& path, pid_t pid, std::chrono::milliseconds timeout,
                   std::optional<int>* exitCode) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (int fd = RawConnect(path); fd >= 0) {
            close(fd);
            return true;
        }
        // The check on pid matters because waitpid(-1) would collect just any child. The
        // connection is tried first, so a socket that answers wins over a child that has ended.
        if (std::optional<int> ended = pid > 0 ? ChildEnded(pid) : std::nullopt) {
            if (exitCode)
                *exitCode = ended;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace testsupport
