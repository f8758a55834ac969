#include "speechdrv/install.h"

#include "platform/interrupts.h"
#include "speechdrv/driver_calls.h"
#include "speechdrv/options.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmbspeak {

namespace {

constexpr std::uint16_t signature = 0x6474;
int readyPipe = -1; // the child's end, until DetachedReady

bool HasDriverSignature(std::uint8_t vector) {
    platform::FarPointer handler = platform::GetInterruptVector(vector);
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    return platform::PeekWord(handler) == signature;
}

} // namespace

bool InstallAt(std::uint8_t vector, platform::ResidentSocket& socket, std::string& message) {
    std::uint8_t first = vector ? vector : platform::firstUserVector;
    std::uint8_t last = vector ? vector : platform::lastUserVector;
    for (unsigned n = first; n <= last; ++n) {
        std::string detail;
        switch (platform::ListenAtVector(static_cast<std::uint8_t>(n), socket, detail)) {
        case platform::ResidentStatus::listening:
            message = "installed at interrupt " + VectorName(static_cast<std::uint8_t>(n)) + " (" +
                      detail + ")";
            return true;
        case platform::ResidentStatus::vectorTaken:
            if (vector) {
                message = "interrupt " + VectorName(vector) +
                          " is taken by another resident program (" + detail + ")";
                return false;
            }
            continue;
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
    std::fflush(stdout);
    std::fflush(stderr);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        std::perror("tmbspeak: pipe");
        platform::CloseResident(socket);
        std::exit(1);
    }
    pid_t child = ::fork();
    if (child < 0) {
        std::perror("tmbspeak: fork");
        platform::CloseResident(socket);
        std::exit(1);
    }
    if (child == 0) {
        ::close(ready[0]);
        readyPipe = ready[1];
        ::setsid();
        // Its files are open already; it keeps no directory busy.
        [[maybe_unused]] int changed = ::chdir("/");
        return;
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got;
    do {
        got = ::read(ready[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 1) {
        std::printf("tmbspeak: %s\n", installed.c_str());
        std::fflush(stdout);
        std::_Exit(0); // the socket is the child's now: no clean-up here
    }
    std::fprintf(stderr, "tmbspeak: ended before it was ready\n");
    platform::CloseResident(socket); // removes the socket only if it is still this one
    std::exit(1);
}

void DetachedReady() {
    if (readyPipe < 0)
        return;
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull >= 0) {
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::close(devNull);
    }
    char byte = 'R';
    [[maybe_unused]] ssize_t written = ::write(readyPipe, &byte, 1);
    ::close(readyPipe);
    readyPipe = -1;
}

int Unload(std::uint8_t vector) {
    if (std::string problem = platform::RuntimeDirectoryProblem(); !problem.empty()) {
        std::fprintf(stderr, "tmbspeak: the runtime directory cannot be used: %s\n",
                     problem.c_str());
        return 1;
    }
    std::uint8_t target = vector;
    if (!target)
        for (unsigned n = platform::firstUserVector; n <= platform::lastUserVector && !target; ++n)
            if (HasDriverSignature(static_cast<std::uint8_t>(n)))
                target = static_cast<std::uint8_t>(n);
    if (!target) {
        std::fprintf(stderr, "tmbspeak: no speech driver stand-in is installed\n");
        return 1;
    }
    switch (platform::UnloadResident(target)) {
    case platform::UnloadStatus::unloaded:
        std::printf("tmbspeak: unloaded from interrupt %s\n", VectorName(target).c_str());
        return 0;
    case platform::UnloadStatus::absent:
        std::fprintf(stderr, "tmbspeak: nothing is installed at interrupt %s\n",
                     VectorName(target).c_str());
        return 1;
    case platform::UnloadStatus::failed:
        break;
    }
    std::fprintf(stderr, "tmbspeak: the program at interrupt %s did not answer\n",
                 VectorName(target).c_str());
    return 1;
}

} // namespace tmbspeak
