// Signals while the console holds a terminal: the terminal is given back
// before the program dies of a signal (then the signal is raised again, to
// end the program as it would have ended), and around Ctrl+Z.
#include "platform/host/console/console_backend.h"

#include <cerrno>
#include <csignal>

namespace platform::host {

namespace {

constexpr int fatalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                SIGABRT, SIGBUS,  SIGFPE, SIGILL};

void Unblock(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

void OnFatalSignal(int signal) {
    TerminalEmergencyRestore();
    SetHandler(signal, SIG_DFL);
    Unblock(signal);
    raise(signal);
}

void OnStop(int signal);

void OnStop(int signal) {
    int savedErrno = errno;
    TerminalStop();
    SetHandler(signal, SIG_DFL);
    Unblock(signal);
    raise(signal); // stops here until fg
    SetHandler(signal, OnStop);
    TerminalContinue();
    errno = savedErrno;
}

void OnResize(int) {
    NoteTerminalResized();
}

} // namespace

void InstallTerminalSignals() {
    for (int signal : fatalSignals) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) // nohup and the like
            continue;
        SetHandler(signal, OnFatalSignal);
    }
    SetHandler(SIGTSTP, OnStop);
    SetHandler(SIGWINCH, OnResize);
}

} // namespace platform::host
