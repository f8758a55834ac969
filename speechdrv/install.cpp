/*
 * Puts the resident program at an interrupt vector, moves it into a background process, and asks a
 * running one to leave. InstallAt binds the caller's ResidentSocket to a vector; Detach then
 * forks, and the child carries that socket on while the parent waits on a pipe. The pipe's write
 * end rests in readyPipe, the state that Detach and DetachedReady share, so the order is
 * InstallAt, Detach, DetachedReady. Unload belongs to a separate run of the program and reaches
 * the resident through the platform calls.
 */
#include "speechdrv/install.h"

#include "platform/interrupts.h"
#include "platform/owned_fd.h"
#include "speechdrv/driver_calls.h"
#include "speechdrv/options.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tmbspeak {

namespace {

constexpr std::uint16_t signature = 0x6474;
platform::OwnedFd readyPipe; // the child's end, until DetachedReady

bool HasDriverSignature(std::uint8_t vector) {
    platform::FarPointer handler = platform::GetInterruptVector(vector);
    // The signature is looked for two bytes past the handler's entry. The cast keeps the sum in 16
    // bits, so an offset of FFFFh becomes 0001h in the same segment.
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    return platform::PeekWord(handler) == signature;
}

// The words for a vector that a program holds but does not answer on, the
// same when installing and unloading.
std::string SilentHolderMessage(std::uint8_t vector, const platform::VectorHolder& holder) {
    std::string message = "interrupt " + VectorName(vector) +
                          " is held by a program that does not answer (stopped or hung";
    // Without a positive process number there is no kill command to suggest, so the advice stays
    // general.
    if (holder.pid <= 0)
        return message + "); end that program, or let it go on, and try again";
    std::string pid = std::to_string(holder.pid);
    return message + ", process " + pid + "): kill -CONT " + pid + " lets it go on, kill " + pid +
           " ends it";
}

// Why a vector cannot be taken, with what the user can do.
std::string TakenMessage(std::uint8_t vector, const std::string& detail) {
    // Being refused the vector does not tell whether its holder still answers; the probe does, and
    // --unload is suggested unless the holder is silent.
    platform::VectorHolder holder = platform::ProbeVector(vector);
    if (holder.state == platform::HolderState::silent)
        return SilentHolderMessage(vector, holder);
    // Drops the trailing h: 65h becomes 65, as the usage text writes the value of --int.
    std::string digits = VectorName(vector).substr(0, 2);
    return "interrupt " + VectorName(vector) + " is taken by another resident program (" + detail +
           "); tmbspeak --unload --int " + digits + " removes it";
}

} // namespace

bool InstallAt(std::uint8_t vector, platform::ResidentSocket& socket, std::string& message) {
    // A given vector makes first and last equal, so the loop tries that one and no other.
    std::uint8_t first = vector ? vector : platform::firstUserVector;
    std::uint8_t last = vector ? vector : platform::lastUserVector;
    for (unsigned n = first; n <= last; ++n) {
        std::string detail;
        switch (platform::ListenAtVector(static_cast<std::uint8_t>(n), socket, detail)) {
        case platform::ResidentStatus::listening:
            message = "installed at interrupt " + VectorName(static_cast<std::uint8_t>(n)) + " (" +
                      detail + ")";
            return true;
        // A taken vector ends the search when the user asked for it by number; otherwise the next
        // one is tried.
        case platform::ResidentStatus::vectorTaken:
            if (vector) {
                message = TakenMessage(vector, detail);
                return false;
            }
            continue;
        // This and the failure below end the search even when no vector was given; only a taken
        // vector leads on to the next.
        case platform::ResidentStatus::noRuntimeDirectory:
            message = "the runtime directory cannot be used: " + detail;
            return false;
        case platform::ResidentStatus::failed:
            message = "cannot install at interrupt " + VectorName(static_cast<std::uint8_t>(n)) +
                      ": " + detail;
            return false;
        }
    }
    message = "every interrupt from 60h to 6Fh is taken";
    return false;
}

void Detach(platform::ResidentSocket& socket, const std::string& installed) {
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("tmbspeak: pipe");
        platform::CloseResident(socket);
        std::exit(1);
    }
    platform::OwnedFd readEnd(ends[0]), writeEnd(ends[1]);
    pid_t child = ::fork();
    if (child < 0) {
        std::perror("tmbspeak: fork");
        platform::CloseResident(socket);
        std::exit(1);
    }
    if (child == 0) {
        // The child keeps the write end alone. It moves to readyPipe because writeEnd closes when
        // this function returns, which the parent would take for the child's end.
        readEnd.Reset();
        readyPipe = std::move(writeEnd);
        ::setsid();
        // Its files are open already; it keeps no directory busy.
        [[maybe_unused]] int changed = ::chdir("/");
        return;
    }
    // While the parent held a write end of its own, the read below would not see the end of the
    // pipe if the child died, and would wait for ever.
    writeEnd.Reset();
    char byte = 0;
    ssize_t got;
    // A signal handler can interrupt the read, so EINTR starts it again. One byte means ready; 0
    // means the child's end closed without a word.
    do {
        got = ::read(readEnd.Get(), &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 1) {
        std::printf("tmbspeak: %s\n", installed.c_str());
        // _Exit does not flush stdio, so the line must go out here.
        std::fflush(stdout);
        std::_Exit(0); // the socket is the child's now: no clean-up here
    }
    std::fprintf(stderr, "tmbspeak: ended before it was ready\n");
    platform::CloseResident(socket); // removes the socket only if it is still this one
    std::exit(1);
}

void DetachedReady() {
    // Does nothing in the foreground, where Detach was not called, and nothing on a second call,
    // as the pipe is closed by then.
    if (!readyPipe.Valid())
        return;
    // The streams are redirected before the byte is sent, so the child has let go of the terminal
    // by the time the parent ends and the shell prompt returns.
    platform::OwnedFd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (devNull.Valid()) {
        ::dup2(devNull.Get(), 0);
        ::dup2(devNull.Get(), 1);
        ::dup2(devNull.Get(), 2);
    }
    char byte = 'R';
    // If the parent is gone the write just fails: HandleSignals has SIGPIPE ignored before the
    // fork, and the child inherits that.
    [[maybe_unused]] ssize_t written = ::write(readyPipe.Get(), &byte, 1);
    readyPipe.Reset();
}

int Unload(std::uint8_t vector) {
    // Checked first, so that an unusable directory is not reported as nothing being installed.
    if (std::string problem = platform::RuntimeDirectoryProblem(); !problem.empty()) {
        std::fprintf(stderr, "tmbspeak: the runtime directory cannot be used: %s\n",
                     problem.c_str());
        return 1;
    }
    // A vector given by the user is taken as it is; the search for the signature runs for 0 only
    // and stops at the first match.
    std::uint8_t target = vector;
    if (!target)
        for (unsigned n = platform::firstUserVector; n <= platform::lastUserVector && !target; ++n)
            if (HasDriverSignature(static_cast<std::uint8_t>(n)))
                target = static_cast<std::uint8_t>(n);
    if (!target) {
        // None answers; one that is stopped or hung is not "none".
        for (unsigned n = platform::firstUserVector; n <= platform::lastUserVector; ++n) {
            auto at = static_cast<std::uint8_t>(n);
            platform::VectorHolder holder = platform::ProbeVector(at);
            if (holder.state == platform::HolderState::silent) {
                std::fprintf(stderr, "tmbspeak: %s\n", SilentHolderMessage(at, holder).c_str());
                return 1;
            }
        }
        std::fprintf(stderr, "tmbspeak: no speech driver stand-in is installed\n");
        return 1;
    }
    platform::UnloadStatus status = platform::UnloadResident(target);
    if (status == platform::UnloadStatus::unloaded) {
        std::printf("tmbspeak: unloaded from interrupt %s\n", VectorName(target).c_str());
        return 0;
    }
    // Not reached, or no answer to the unload: a program that holds the
    // vector without answering is told as installing tells it.
    platform::VectorHolder holder = platform::ProbeVector(target);
    // Nothing is installed only if both agree: the unload reached nobody and the probe finds no
    // holder.
    if (status == platform::UnloadStatus::absent && holder.state == platform::HolderState::none) {
        std::fprintf(stderr, "tmbspeak: nothing is installed at interrupt %s\n",
                     VectorName(target).c_str());
        return 1;
    }
    std::fprintf(stderr, "tmbspeak: %s\n", SilentHolderMessage(target, holder).c_str());
    return 1;
}

} // namespace tmbspeak
