// The caller's side of the vectors 60h-6Fh: what a vector holds, reading the
// handler's bytes, raising an interrupt with a text, and what happens when
// the program behind a vector is gone or stuck.
#include "tests/platform_interrupts/resident_fixture.h"

#include "platform/interrupts.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace interrupttest {
namespace {

using platform::FarPointer;
using platform::Registers;

std::uint16_t WordAtOffset2(std::uint8_t vector) {
    FarPointer handler = platform::GetInterruptVector(vector);
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    return platform::PeekWord(handler);
}

// AX after a presence call (AX = 1617h).
std::uint16_t PresenceAnswer(std::uint8_t vector) {
    Registers registers;
    registers.ax = 0x1617;
    platform::RaiseInterrupt(vector, registers);
    return registers.ax;
}

using Interrupts = InterruptTest;

TEST_F(Interrupts, EveryVectorHoldsTheDefaultHandlerWithoutAResidentProgram) {
    for (int n = 0x60; n <= 0x6F; ++n) {
        auto vector = static_cast<std::uint8_t>(n);
        EXPECT_NE(WordAtOffset2(vector), signature) << n;
        Registers registers;
        registers.ax = 0x1617;
        registers.bx = 0x1234;
        platform::RaiseInterrupt(vector, registers);
        EXPECT_EQ(registers.ax, 0x1617);
        EXPECT_EQ(registers.bx, 0x1234);
    }
}

TEST_F(Interrupts, AResidentProgramIsFoundAtItsVectorOnly) {
    ThreadResident resident(0x63);
    ASSERT_EQ(resident.Status(), platform::ResidentStatus::listening);
    EXPECT_EQ(WordAtOffset2(0x63), signature);
    EXPECT_NE(WordAtOffset2(0x62), signature);
    EXPECT_NE(WordAtOffset2(0x64), signature);
    EXPECT_EQ(PresenceAnswer(0x63), 0x1601);
    EXPECT_EQ(PresenceAnswer(0x64), 0x1617);

    // The handler's other bytes, and zeros past its image.
    FarPointer handler = platform::GetInterruptVector(0x63);
    EXPECT_EQ(platform::PeekWord(handler), 0x02EB);
    handler.offset = 3;
    EXPECT_EQ(platform::PeekWord(handler), 0xCF64);
    handler.offset = 200;
    EXPECT_EQ(platform::PeekWord(handler), 0);
}

TEST_F(Interrupts, TheTextAtEsBxTravelsWithTheCallUpToItsNul) {
    ThreadResident resident(0x61);
    ASSERT_EQ(resident.Status(), platform::ResidentStatus::listening);
    struct Case {
        std::string buffer; // what the caller's memory holds at ES:BX
        std::string sent;   // what the handler gets
    };
    std::string noNul(300, 'x');
    const Case cases[] = {
        {std::string("AB\0CD", 5), std::string("AB\0", 3)},
        {std::string("\0", 1), std::string("\0", 1)},
        {std::string("\x82t\x82\0", 4), std::string("\x82t\x82\0", 4)},
        {std::string(255, 'y') + '\0', std::string(255, 'y') + '\0'},
        {noNul, noNul.substr(0, platform::maxInterruptText)},
    };
    for (const Case& c : cases) {
        Registers registers;
        registers.ax = 0x1A00;
        registers.dx = 0x0300;
        registers.esbx = reinterpret_cast<const std::uint8_t*>(c.buffer.data());
        platform::RaiseInterrupt(0x61, registers);
        EXPECT_EQ(registers.ax, 0x1A01);
        EXPECT_EQ(registers.bx, c.sent.size());
        EXPECT_EQ(registers.dx, 0x0300); // untouched by the handler
    }
    Registers noText;
    noText.ax = 0x0300;
    platform::RaiseInterrupt(0x61, noText);

    auto calls = resident.Calls();
    ASSERT_EQ(calls.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(calls[i].text, cases[i].sent) << i;
    EXPECT_EQ(calls.back().ax, 0x0300);
    EXPECT_EQ(calls.back().text, "");
}

TEST_F(Interrupts, TestHandlersComeBeforeResidentProgramsOnAnyVector) {
    ThreadResident resident(0x62);
    ASSERT_EQ(resident.Status(), platform::ResidentStatus::listening);
    int called = 0;
    for (std::uint8_t vector : {std::uint8_t{0x62}, std::uint8_t{0x70}}) {
        platform::InstallTestHandler(vector, 0x1234, [&called](Registers& registers) {
            ++called;
            registers.ax = 0x4242;
        });
        EXPECT_EQ(WordAtOffset2(vector), 0x1234);
        EXPECT_EQ(PresenceAnswer(vector), 0x4242);
        platform::RemoveTestHandler(vector);
    }
    EXPECT_EQ(called, 2);
    EXPECT_EQ(WordAtOffset2(0x62), signature);
    EXPECT_EQ(PresenceAnswer(0x62), 0x1601);
    EXPECT_NE(WordAtOffset2(0x70), 0x1234);
    EXPECT_EQ(resident.Calls().size(), 1u);
}

TEST_F(Interrupts, AStaleOrForeignSocketCountsAsAbsent) {
    MakeStaleSocket(0x64);
    EXPECT_NE(WordAtOffset2(0x64), signature);
    EXPECT_EQ(PresenceAnswer(0x64), 0x1617);

    if (::geteuid() == 0) {
        // A live socket of another user is never used.
        ThreadResident resident(0x65);
        ASSERT_EQ(resident.Status(), platform::ResidentStatus::listening);
        ASSERT_EQ(::chown(SocketPath(0x65).c_str(), 12345, 12345), 0);
        EXPECT_NE(WordAtOffset2(0x65), signature);
        ASSERT_EQ(::chown(SocketPath(0x65).c_str(), 0, 0), 0);
        EXPECT_EQ(WordAtOffset2(0x65), signature);
    }
}

TEST_F(Interrupts, AKilledResidentProgramLeavesTheVectorSilentAndIsFoundAgainWhenBack) {
    auto resident = std::make_unique<ChildResident>(0x66);
    ASSERT_TRUE(resident->Listening());
    EXPECT_EQ(WordAtOffset2(0x66), signature);
    EXPECT_EQ(PresenceAnswer(0x66), 0x1601);

    resident->Kill();
    // The kept connection is broken: the call is silent and SIGPIPE never
    // reaches the caller (the test would end here).
    Registers registers;
    registers.ax = 0x1A00;
    const char text[] = "HELLO";
    registers.esbx = reinterpret_cast<const std::uint8_t*>(text);
    platform::RaiseInterrupt(0x66, registers);
    EXPECT_EQ(registers.ax, 0x1A00);
    EXPECT_NE(WordAtOffset2(0x66), signature);

    resident = std::make_unique<ChildResident>(0x66); // takes the stale socket over
    ASSERT_TRUE(resident->Listening());
    EXPECT_EQ(PresenceAnswer(0x66), 0x1601);
}

TEST_F(Interrupts, AStuckResidentProgramDelaysACallOnlyBriefly) {
    ChildResident resident(0x67);
    ASSERT_TRUE(resident.Listening());
    EXPECT_EQ(PresenceAnswer(0x67), 0x1601);
    resident.Stop();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PresenceAnswer(0x67), 0x1617);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    resident.Resume();
    // Its late reply is never taken for the answer of a new call.
    EXPECT_EQ(PresenceAnswer(0x67), 0x1601);
}

// A resident program of the test's own at a vector: it takes one connection
// after another and treats the first request on each as its script says;
// it counts the connections made, up to a short while after the script.
class ScriptedResident {
  public:
    enum class Treatment {
        closeUnread, // closes the connection without reading the request
        answer,      // answers AL = 01h
        neverAnswer, // takes the request, answers nothing, and waits for the caller to go
    };
    ScriptedResident(const std::filesystem::path& socket, std::vector<Treatment> script)
        : listener_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        bool listening =
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener_, 8) == 0;
        if (listening)
            thread_ = std::thread([this, script] { Run(script); });
    }
    ~ScriptedResident() {
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    ScriptedResident(const ScriptedResident&) = delete;
    ScriptedResident& operator=(const ScriptedResident&) = delete;
    // The connections made; waits for the script's end.
    int Connections() {
        if (thread_.joinable())
            thread_.join();
        return connections_;
    }

  private:
    static bool Readable(int fd, int milliseconds) {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, milliseconds) == 1;
    }
    void Run(const std::vector<Treatment>& script) {
        for (Treatment treatment : script) {
            if (!Readable(listener_, 5000))
                return;
            int fd = ::accept(listener_, nullptr, nullptr);
            ++connections_;
            Readable(fd, 5000); // the request has come, or the caller has gone
            if (treatment == Treatment::answer) {
                char request[4 + 10];
                if (::recv(fd, request, sizeof request, MSG_WAITALL) == sizeof request) {
                    std::string reply("\x54\x82\x0A\x00", 4);
                    reply.append(request + 4, 10);
                    reply[4] = 0x01; // AL
                    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
            }
            if (treatment == Treatment::neverAnswer) {
                char bytes[64];
                while (Readable(fd, 5000) && ::recv(fd, bytes, sizeof bytes, 0) > 0) {
                } // until the caller goes
            }
            ::close(fd);
        }
        if (Readable(listener_, 300)) // a call sent once more than it may be
            ++connections_;
    }
    int listener_;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

TEST_F(Interrupts, ACallOnAConnectionClosedUnreadIsSentOnceMoreOnANewOne) {
    using T = ScriptedResident::Treatment;
    struct Case {
        const char* what;
        std::vector<T> script;
        std::uint16_t ax; // as the caller gets it back
        int connections;
    };
    const Case cases[] = {
        {"closed, then answered", {T::closeUnread, T::answer}, 0x1601, 2},
        {"closed twice: given up", {T::closeUnread, T::closeUnread}, 0x1617, 2},
        {"late: never sent twice", {T::neverAnswer}, 0x1617, 1},
    };
    std::filesystem::create_directories(RuntimeDir());
    std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SocketPath(0x6D));
        ScriptedResident resident(SocketPath(0x6D), c.script);
        EXPECT_EQ(PresenceAnswer(0x6D), c.ax);
        EXPECT_EQ(resident.Connections(), c.connections);
    }
}

} // namespace
} // namespace interrupttest
