// Resident programs for the interrupt tests: one served by a thread of the
// test, or one in a child process that a test can kill or stop; each test
// has its own runtime directory.
#pragma once

#include "platform/resident.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace interrupttest {

inline constexpr std::uint16_t signature = 0x6474;

// A handler image with the signature at offset 2 (JMP SHORT over it, IRET).
platform::ResidentImage SignatureImage();

// The serving clock of the resident programs of this process while it lives
// (make it before them, let it go after them): it stands still until the
// test moves it on.
class HandServingClock {
  public:
    HandServingClock();
    ~HandServingClock();
    HandServingClock(const HandServingClock&) = delete;
    HandServingClock& operator=(const HandServingClock&) = delete;
    void Advance(std::chrono::milliseconds by);

  private:
    std::shared_ptr<std::atomic<std::int64_t>> milliseconds_;
};

// A resident program run by a thread of the test. Its handler records each
// call (AX and the text) and answers AL = 01h, BX = the text's length.
class ThreadResident {
  public:
    explicit ThreadResident(std::uint8_t vector);
    ~ThreadResident();
    ThreadResident(const ThreadResident&) = delete;
    ThreadResident& operator=(const ThreadResident&) = delete;

    platform::ResidentStatus Status() const { return status_; }
    struct Call {
        std::uint16_t ax;
        std::string text;
    };
    std::vector<Call> Calls();
    // Waits for ServeResident to return (after an unload).
    void Join();

  private:
    platform::ResidentSocket socket_;
    platform::ResidentStatus status_;
    std::mutex mutex_;
    std::vector<Call> calls_;
    std::thread thread_;
};

// A resident program in a child process, answering AL = 01h.
class ChildResident {
  public:
    explicit ChildResident(std::uint8_t vector);
    ~ChildResident();
    ChildResident(const ChildResident&) = delete;
    ChildResident& operator=(const ChildResident&) = delete;
    bool Listening() const { return pid_ > 0; }
    void Kill();
    void Stop();   // SIGSTOP: it listens but never answers
    void Resume(); // SIGCONT

  private:
    pid_t pid_ = -1;
};

// Each test gets a runtime directory of its own (TIMBRALE_RUNTIME_DIR).
class InterruptTest : public ::testing::Test {
  protected:
    InterruptTest();
    ~InterruptTest() override;
    std::filesystem::path RuntimeDir() const { return dir_ / "run"; }
    std::filesystem::path SocketPath(std::uint8_t vector) const;
    // Makes a socket file at the vector's path with no program behind it.
    void MakeStaleSocket(std::uint8_t vector) const;

    testsupport::TempDir dir_;
};

} // namespace interrupttest
