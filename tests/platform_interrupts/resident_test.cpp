// The resident program's side: taking a vector (free, stale, taken),
// unloading, and keeping on serving when a caller misbehaves.
#include "tests/platform_interrupts/resident_fixture.h"
#include "tests/support/raw_socket.h"

#include "platform/host/resident/interrupt_wire.h"
#include "platform/interrupts.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace interrupttest {
namespace {

using platform::ResidentStatus;

using testsupport::ClosedByPeer;

std::uint16_t Presence(std::uint8_t vector) {
    platform::Registers registers;
    registers.ax = 0x1617;
    platform::RaiseInterrupt(vector, registers);
    return registers.ax;
}

using Resident = InterruptTest;

TEST_F(Resident, ACallerWhoseKeptConnectionMadeRoomConnectsAgain) {
    HandServingClock clock;
    ThreadResident resident(0x64);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    EXPECT_EQ(Presence(0x64), 0x1601); // the connection is kept from here on
    // Every place is taken by callers that come after it: it is the one idle
    // longest, closed to make room once all are quiet and one more comes.
    const std::string peek("\x54\x01\x02\x00\x02\x00", 6);
    auto peeks = [&](int fd) {
        char reply[6];
        return ::send(fd, peek.data(), peek.size(), MSG_NOSIGNAL) == 6 &&
               ::recv(fd, reply, sizeof reply, MSG_WAITALL) == 6;
    };
    std::vector<int> others;
    for (std::size_t i = 0; i < platform::wire::maxConnections; ++i) {
        others.push_back(testsupport::RawConnect(SocketPath(0x64)));
        ASSERT_GE(others.back(), 0);
        ASSERT_TRUE(peeks(others.back()));
    }
    clock.Advance(2 * platform::wire::stallTime);
    others.push_back(testsupport::RawConnect(SocketPath(0x64)));
    ASSERT_TRUE(peeks(others.back())); // answered after the places were given up
    EXPECT_TRUE(ClosedByPeer(others.front()));
    EXPECT_EQ(Presence(0x64), 0x1601);
    EXPECT_EQ(resident.Calls().size(), 2u);
    for (int fd : others)
        ::close(fd);
}

TEST_F(Resident, MakesItsRuntimeDirectoryPrivateAndItsSocketTheOwnersOnly) {
    ThreadResident resident(0x60);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    struct stat info {};
    ASSERT_EQ(::stat(RuntimeDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(SocketPath(0x60).c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST_F(Resident, RefusesALiveVectorAndTakesOverAStaleOne) {
    ThreadResident first(0x61);
    ASSERT_EQ(first.Status(), ResidentStatus::listening);
    ThreadResident second(0x61);
    EXPECT_EQ(second.Status(), ResidentStatus::vectorTaken);
    EXPECT_EQ(Presence(0x61), 0x1601);

    MakeStaleSocket(0x62);
    ThreadResident taker(0x62);
    EXPECT_EQ(taker.Status(), ResidentStatus::listening);
    EXPECT_EQ(Presence(0x62), 0x1601);

    // Something else at the path is left alone.
    testsupport::WriteBytes(SocketPath(0x63), "not a socket");
    ThreadResident refused(0x63);
    EXPECT_EQ(refused.Status(), ResidentStatus::failed);
    EXPECT_EQ(testsupport::ReadBytes(SocketPath(0x63)), "not a socket");

    ThreadResident outside(0x70);
    EXPECT_EQ(outside.Status(), ResidentStatus::failed);
}

TEST_F(Resident, ALiveProgramWhoseQueueIsFullIsNotTakenOver) {
    // A program that listens but is not accepting for the moment (stopped,
    // or busy): its queue of connections fills up and a connection is
    // refused with EAGAIN. It is live all the same.
    std::filesystem::create_directories(RuntimeDir());
    std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all);
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath(0x68).c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> waiting;
    for (int i = 0; i < 16; ++i) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    ASSERT_LT(waiting.size(), 16u); // the queue is full
    struct stat before {};
    ASSERT_EQ(::lstat(SocketPath(0x68).c_str(), &before), 0);

    ThreadResident second(0x68);
    EXPECT_EQ(second.Status(), ResidentStatus::vectorTaken);
    struct stat after {};
    ASSERT_EQ(::lstat(SocketPath(0x68).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // still the live program's socket
    for (int fd : waiting)
        ::close(fd);
    ::close(listener);
}

TEST_F(Resident, UnloadRemovesTheSocketAndEndsServing) {
    EXPECT_EQ(platform::UnloadResident(0x64), platform::UnloadStatus::absent);
    ThreadResident resident(0x64);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    EXPECT_EQ(Presence(0x64), 0x1601);
    EXPECT_EQ(platform::UnloadResident(0x64), platform::UnloadStatus::unloaded);
    resident.Join();
    EXPECT_FALSE(std::filesystem::exists(SocketPath(0x64)));
    EXPECT_EQ(Presence(0x64), 0x1617); // the kept connection broke: silent

    // A new program at the vector is found by the same caller.
    ThreadResident again(0x64);
    ASSERT_EQ(again.Status(), ResidentStatus::listening);
    EXPECT_EQ(Presence(0x64), 0x1601);
}

TEST_F(Resident, StopResidentEndsServingAndRemovesTheSocket) {
    ThreadResident resident(0x6A);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    platform::StopResident();
    resident.Join();
    EXPECT_FALSE(std::filesystem::exists(SocketPath(0x6A)));
}

TEST_F(Resident, BadCallersAreDroppedAndTheOthersServed) {
    ThreadResident resident(0x65);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    using platform::wire::FrameType;
    auto frame = [](std::uint8_t magic, std::uint8_t type, std::uint16_t length,
                    std::size_t bytes) {
        std::string out{static_cast<char>(magic), static_cast<char>(type),
                        static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
        return out + std::string(bytes, '\0');
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case bad[] = {
        {"wrong magic", frame(0x55, 0x02, 10, 10)},
        {"unknown type", frame(0x54, 0x09, 0, 0)},
        {"a reply sent as a request", frame(0x54, 0x82, 10, 10)},
        {"peek of the wrong length", frame(0x54, 0x01, 3, 3)},
        {"registers cut short", frame(0x54, 0x02, 4, 4)},
        {"oversized", frame(0x54, 0x02, 5000, 300)},
    };
    for (const Case& c : bad) {
        int fd = testsupport::RawConnect(SocketPath(0x65));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(c.bytes.size()));
        EXPECT_TRUE(ClosedByPeer(fd)) << c.what;
        ::close(fd);
    }

    // Half a frame, then gone; half a frame, still there; a caller that
    // floods without reading its replies.
    int gone = testsupport::RawConnect(SocketPath(0x65));
    ASSERT_GE(gone, 0);
    ::send(gone, "\x54\x02\x0A\x00\x17", 5, MSG_NOSIGNAL);
    ::close(gone);
    int halfway = testsupport::RawConnect(SocketPath(0x65));
    ASSERT_GE(halfway, 0);
    ::send(halfway, "\x54\x02\x0A", 3, MSG_NOSIGNAL);
    int flooder = testsupport::RawConnect(SocketPath(0x65));
    ASSERT_GE(flooder, 0);
    std::string peeks;
    for (int i = 0; i < 20000; ++i)
        peeks += frame(0x54, 0x01, 2, 2);
    ::send(flooder, peeks.data(), peeks.size(), MSG_NOSIGNAL | MSG_DONTWAIT);

    EXPECT_EQ(Presence(0x65), 0x1601);
    ::close(halfway);
    ::close(flooder);
    EXPECT_EQ(Presence(0x65), 0x1601);
}

TEST_F(Resident, ConnectionsBeyondTheLimitAreClosedAndTheKeptOnesServed) {
    HandServingClock clock;
    ThreadResident resident(0x66);
    ASSERT_EQ(resident.Status(), ResidentStatus::listening);
    EXPECT_EQ(Presence(0x66), 0x1601); // this caller's connection is kept
    std::vector<int> extra;
    for (std::size_t i = 0; i < platform::wire::maxConnections + 8; ++i)
        if (int fd = testsupport::RawConnect(SocketPath(0x66)); fd >= 0)
            extra.push_back(fd);
    EXPECT_EQ(Presence(0x66), 0x1601);
    EXPECT_EQ(Presence(0x66), 0x1601); // answered after all were taken
    // Quiet now, the surplus is closed: the oldest first.
    clock.Advance(2 * platform::wire::stallTime);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(ClosedByPeer(extra[i])) << i;
    int closedCount = 0;
    std::string peek = {0x54, 0x01, 0x02, 0x00, 0x02, 0x00};
    for (int fd : extra) {
        ::send(fd, peek.data(), peek.size(), MSG_NOSIGNAL);
        char reply[6];
        if (::recv(fd, reply, sizeof reply, MSG_WAITALL) <= 0)
            ++closedCount;
        ::close(fd);
    }
    EXPECT_GE(closedCount, 8);
    EXPECT_EQ(Presence(0x66), 0x1601);
}

} // namespace
} // namespace interrupttest
