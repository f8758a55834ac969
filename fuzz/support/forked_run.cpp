/*
 * Runs a body in a forked child and brings back how it ended, what it wrote to standard error and
 * the coverage it reached. The parent makes the shared mapping and fills the key pipe before the
 * fork; the child copies its counters into the mapping as it ends, and the parent copies them over
 * its own after a clean end. The error text travels through one file in the scratch directory,
 * emptied again by each child.
 */
#include "fuzz/support/forked_run.h"

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/key_stream.h"
#include "platform/write_all.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The fuzzer's coverage counters of this program, one byte for each edge.
extern "C" {
extern std::uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern std::uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

namespace fuzzsupport {

namespace {

std::size_t CounterBytes() {
    // The symbols are weak, so in a program built without these counters their addresses are null:
    // the size is then 0, nothing is mapped and no coverage is copied.
    if (!__start___sancov_cntrs || !__stop___sancov_cntrs)
        return 0;
    return static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
}

// Memory shared with the children, where a child leaves its counters.
std::uint8_t* SharedCounters() {
    static std::uint8_t* const shared = [] {
        const std::size_t bytes = CounterBytes();
        if (bytes == 0)
            return static_cast<std::uint8_t*>(nullptr);
        void* map =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) {
            std::perror("mmap");
            std::abort();
        }
        return static_cast<std::uint8_t*>(map);
    }();
    return shared;
}

// The child's end, whichever way it comes: its counters handed over, and
// no leak check or clean-up of the parent's (the scratch directory) run.
void EndChild() {
    if (std::uint8_t* shared = SharedCounters())
        std::memcpy(shared, __start___sancov_cntrs, CounterBytes());
    ::_exit(0);
}

std::string ErrorsPath() {
    return ScratchDirectory() + "/child-errors";
}

} // namespace

ChildEnd RunForked(const std::function<void()>& body, std::string_view keys, unsigned seconds) {
    Require(keys.size() <= maxKeyBytes, "the keys fit in the pipe");
    // The first call has to come before the fork: a mapping first made in the child would not be
    // seen by the parent.
    std::uint8_t* shared = SharedCounters();
    int ends[2];
    Require(::pipe2(ends, O_CLOEXEC) == 0, "a pipe for the keys");
    Require(platform::WriteAll(ends[1], keys), "the keys are given");
    ::close(ends[1]);
    // Asked for before the fork too, so that the parent makes and owns the scratch directory; its
    // set-up also replaces standard input, which in the child would lose the keys.
    const std::string errorsPath = ErrorsPath();
    const pid_t child = ::fork();
    Require(child >= 0, "the child starts");
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || errors < 0 || ::dup2(ends[0], 0) < 0 || ::dup2(null, 1) < 0 ||
            ::dup2(errors, 2) < 0)
            ::_exit(125);
        ::close(ends[0]);
        ::close(null);
        ::close(errors);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the target
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        // Exit handlers run last registered first, so this one comes before those inherited from
        // the parent, and its _exit keeps them from running. A body that calls exit(3) therefore
        // still reaches the parent as status 0.
        std::atexit(EndChild);
        body();
        EndChild();
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        Require(errno == EINTR, "the child is waited for");
    ChildEnd end;
    // A child whose set-up failed leaves with 125, which gives exited false and signal 0.
    end.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.errors = ReadHostFile(errorsPath);
    // A child killed by a signal never filled the mapping, which may still hold an earlier child's
    // counters. Copying instead of adding is right because the child began with the parent's
    // counts.
    if (end.exited && shared)
        std::memcpy(__start___sancov_cntrs, shared, CounterBytes());
    return end;
}

} // namespace fuzzsupport
