// A program's run inside the target's own process, for a target whose
// procedures end the run (the run time's error report when the keys run out,
// Halt, the normal end): the run's end unwinds to here instead of ending the
// process, and the platform is put back as in a fresh process before and
// after each run, so that every input runs alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fuzzsupport {

struct RunOutcome {
    bool ended = false; // through the run's end (else body returned)
    int exitCode = 0;   // the end's exit code
    std::string report; // the run time's error report; empty when none
};

// Runs body with the key bytes as the headless console's whole input (it
// ends after them) and standard output going nowhere. body lays what the
// run needs (drives in memory, test handlers) and runs the procedures.
RunOutcome RunInProcess(std::string_view keys, const std::function<void()>& body);

} // namespace fuzzsupport
