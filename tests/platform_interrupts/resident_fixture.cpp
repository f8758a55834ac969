/*
 * Runs resident programs for the interrupt tests, either on a thread of the test process, where
 * the calls can be looked at, or in a forked child that can be killed or stopped. Both listen
 * first and report the outcome before the constructor returns, so a test can raise an interrupt
 * straight away. InterruptTest points the runtime directory at the test's own through the
 * environment, and a forked child inherits it.
 */
#include "tests/platform_interrupts/resident_fixture.h"

#include "platform/host/resident/runtime_dir.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace interrupttest {

// Tests read the word at offset 2, low byte first, to find the program: 0x74, 0x64 gives 0x6474.
platform::ResidentImage SignatureImage() {
    return {0xEB, 0x02, 0x74, 0x64, 0xCF};
}

// The clock stands still at its start until Advance moves it. The lambda shares ownership of the
// counter, which is atomic because a serving thread may read it while the test advances it.
HandServingClock::HandServingClock()
    : milliseconds_(std::make_shared<std::atomic<std::int64_t>>(0)) {
    platform::SetServingClock([start = std::chrono::steady_clock::now(), ms = milliseconds_] {
        return start + std::chrono::milliseconds(ms->load());
    });
}

HandServingClock::~HandServingClock() {
    platform::SetServingClock({});
}

void HandServingClock::Advance(std::chrono::milliseconds by) {
    *milliseconds_ += by.count();
}

ThreadResident::ThreadResident(std::uint8_t vector) {
    std::string detail;
    status_ = platform::ListenAtVector(vector, socket_, detail);
    if (status_ != platform::ResidentStatus::listening)
        return;
    thread_ = std::thread([this] {
        // Sets AL to 1 and keeps AH, so 1617h comes back as 1601h; BX returns the text's length,
        // its NUL included.
        platform::ServeResident(socket_, SignatureImage(), [this](platform::ResidentCall& call) {
            std::lock_guard lock(mutex_);
            calls_.push_back({call.registers.ax, std::string(call.text.begin(), call.text.end())});
            call.registers.ax = static_cast<std::uint16_t>((call.registers.ax & 0xFF00) | 0x01);
            call.registers.bx = static_cast<std::uint16_t>(call.text.size());
        });
    });
}

ThreadResident::~ThreadResident() {
    // Not joinable if listening failed or Join has already run; then there is nothing to unload.
    // Otherwise the thread must end before the members it uses go.
    if (thread_.joinable()) {
        platform::UnloadResident(socket_.vector);
        thread_.join();
    }
}

void ThreadResident::Join() {
    if (thread_.joinable())
        thread_.join();
}

std::vector<ThreadResident::Call> ThreadResident::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

ChildResident::ChildResident(std::uint8_t vector) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        platform::ResidentSocket socket;
        std::string detail;
        char status =
            platform::ListenAtVector(vector, socket, detail) == platform::ResidentStatus::listening
                ? 'L'
                : 'F';
        [[maybe_unused]] auto written = ::write(ready[1], &status, 1);
        ::close(ready[1]);
        if (status == 'L')
            platform::ServeResident(socket, SignatureImage(), [](platform::ResidentCall& call) {
                call.registers.ax = static_cast<std::uint16_t>((call.registers.ax & 0xFF00) | 1);
            });
        ::_exit(0);
    }
    ::close(ready[1]);
    // With the parent's write end closed, a child that dies without reporting makes the read
    // return 0 instead of blocking.
    char status = 0;
    if (pid_ < 0 || ::read(ready[0], &status, 1) != 1 || status != 'L')
        Kill();
    ::close(ready[0]);
}

ChildResident::~ChildResident() {
    Kill();
}

// Waiting for the child means it is gone on return; the -1 makes a further call do nothing.
void ChildResident::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

void ChildResident::Stop() {
    if (pid_ > 0)
        ::kill(pid_, SIGSTOP);
}

void ChildResident::Resume() {
    if (pid_ > 0)
        ::kill(pid_, SIGCONT);
}

InterruptTest::InterruptTest() {
    ::setenv("TIMBRALE_RUNTIME_DIR", RuntimeDir().c_str(), 1);
}

InterruptTest::~InterruptTest() {
    ::unsetenv("TIMBRALE_RUNTIME_DIR");
}

std::filesystem::path InterruptTest::SocketPath(std::uint8_t vector) const {
    return platform::host::VectorSocketPath(RuntimeDir(), vector);
}

void InterruptTest::MakeStaleSocket(std::uint8_t vector) const {
    std::filesystem::create_directories(RuntimeDir());
    std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all);
    // Binding creates the socket file; without a listen call, a connection to it is refused.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = SocketPath(vector).string();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the file stays, nobody listens
}

} // namespace interrupttest
