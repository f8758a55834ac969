// A program's run in a child process, for a target whose procedures end the
// process (the run time's error report when the keys run out, Halt): each
// input runs in a fork of the target, on a copy of everything the target
// laid (drives in memory, the program's state), with its keys on standard
// input, and the coverage the child reached is given back to the fuzzer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fuzzsupport {

struct ChildEnd {
    bool exited = false; // ended through exit or by returning
    int signal = 0;      // else the signal that ended it
    std::string errors;  // what it wrote to standard error
};

// Runs body in a child whose standard input holds the key bytes and then
// ends (keys run out), standard output goes nowhere and standard error is
// kept. A child that runs past seconds is stopped by SIGALRM.
ChildEnd RunForked(const std::function<void()>& body, std::string_view keys, unsigned seconds = 5);

} // namespace fuzzsupport
