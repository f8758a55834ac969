/*
 * Runs a body in this process on the given keys and turns the run's end, if there is one, into a
 * RunOutcome. Standard output is redirected once for the whole process, while each run gets a
 * fresh pipe as standard input.
 */
#include "fuzz/support/in_process_run.h"

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/key_stream.h"
#include "platform/host/process/run_end.h"
#include "platform/write_all.h"

#include <fcntl.h>
#include <unistd.h>

namespace fuzzsupport {

namespace {

void PrepareProcess() {
    static const bool prepared = [] {
        // Has to come before the keys: its set-up puts /dev/null on standard input, and a body
        // that called it first would lose them.
        ScratchDirectory();
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        Require(null >= 0 && ::dup2(null, 1) == 1, "standard output goes nowhere");
        ::close(null);
        return true;
    }();
    (void)prepared;
}

// Standard input holds the keys and then ends.
void GiveKeys(std::string_view keys) {
    // Nothing reads while the keys are written, so a larger input could block the write for good.
    Require(keys.size() <= maxKeyBytes, "the keys fit in the pipe");
    int ends[2];
    Require(::pipe2(ends, O_CLOEXEC) == 0, "a pipe for the keys");
    Require(platform::WriteAll(ends[1], keys), "the keys are given");
    ::close(ends[1]);
    // Replaces the previous run's pipe, and with it the keys that run left unread.
    Require(::dup2(ends[0], 0) == 0, "the keys on standard input");
    ::close(ends[0]);
}

} // namespace

RunOutcome RunInProcess(std::string_view keys, const std::function<void()>& body) {
    PrepareProcess();
    GiveKeys(keys);
    RunOutcome outcome;
    if (auto end = platform::host::RunInThisProcess(body)) {
        outcome.ended = true;
        outcome.exitCode = end->exitCode;
        outcome.report = std::move(end->report);
    }
    return outcome;
}

} // namespace fuzzsupport
