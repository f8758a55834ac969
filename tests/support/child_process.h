// The one way the tests start a program or the speech driver stand-in: fork,
// exec with this process's environment plus the test's settings, standard
// input and output as pipes or /dev/null, optionally bound to the test's
// life (killed when the test process dies), and the waits that go with it.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ChildOptions {
    enum class Io {
        pipes,          // standard input, output and error are pipes of the test
        quiet,          // all three are /dev/null
        quietButErrors, // input and output are /dev/null, errors go where the test's go
        inherited,      // all three are the test's own
    };
    std::filesystem::path workDir;          // empty: the test's own
    std::map<std::string, std::string> env; // added to (or replacing) the environment
    Io io = Io::pipes;
    // With pipes: standard output goes to this file instead (opened for
    // writing, /dev/full say), or is closed when stdoutClosed is set.
    std::filesystem::path stdoutFile{};
    bool stdoutClosed = false;
    bool dieWithTest = false; // SIGKILL when the test process ends, however it ends
};

struct Child {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1; // the test's ends of the pipes, -1 without
};

// Starts argv[0] with the arguments argv[1...]. A child that cannot change
// to workDir exits with 126, one that cannot be executed with 127.
Child StartChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// The exit code of a wait status: the exit status, or 128 + the signal.
int ExitCodeOf(int status);
// Waits for the child's end; its exit code.
int WaitForChild(pid_t pid);
// Its exit code when it has ended already, nothing while it runs.
std::optional<int> ChildEnded(pid_t pid);

// Waits until the Unix socket at path takes a connection (a socket file left
// behind by a killed program does not), or the child pid ends (-1: no child
// to watch), or the timeout passes. True when it takes one; exitCode gets the
// child's exit code when it ended.
bool WaitForSocket(const std::filesystem::path& path, pid_t pid, std::chrono::milliseconds timeout,
                   std::optional<int>* exitCode = nullptr);

} // namespace testsupport
