// The serving rules on connections of the test's own (socket pairs): what
// keeps a connection from being closed while more are open than are kept.
#include "platform/host/resident/connection_slots.h"
#include "platform/host/resident/interrupt_wire.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace interrupttest {
namespace {

using platform::host::ConnectionSlots;
using platform::host::ServingTime;
namespace wire = platform::wire;

// One more connection than are kept, made in order at start; the test holds
// the callers' ends.
struct Slots {
    ConnectionSlots slots;
    std::vector<int> callers, served;
    explicit Slots(ServingTime start) {
        for (std::size_t i = 0; i <= wire::maxConnections; ++i) {
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
                return;
            callers.push_back(ends[0]);
            served.push_back(ends[1]);
            slots.Add(platform::host::OwnedFd(ends[1]), start);
        }
    }
    ~Slots() {
        for (int fd : callers)
            ::close(fd);
    }
    bool Open(std::size_t i) {
        const auto& all = slots.All();
        return std::any_of(all.begin(), all.end(), [&](const platform::host::Connection& c) {
            return c.fd.Get() == served[i];
        });
    }
};

TEST(ConnectionSlots, AConnectionWithAnythingWaitingKeepsItsPlace) {
    const ServingTime start = std::chrono::steady_clock::now();
    const ServingTime later = start + 2 * wire::stallTime;
    struct Case {
        const char* what;
        bool kept; // the oldest, else the second gives its place up
        void (*make)(Slots&, ServingTime);
    };
    const Case cases[] = {
        {"nothing waiting", false, [](Slots&, ServingTime) {}},
        {"a request waiting in the kernel", true,
         [](Slots& s, ServingTime) { ::send(s.callers[0], "\x54\x01\x02\x00\x02\x00", 6, 0); }},
        {"a reply not yet sent", true,
         [](Slots& s, ServingTime) { s.slots.All()[0].out = "\x54\x81\x02\x00\x74\x64"; }},
        {"a byte within the stall time", true,
         [](Slots& s, ServingTime now) {
             s.slots.All()[0].in = "\x54";
             s.slots.NoteReceived(s.slots.All()[0], true, false, now - wire::stallTime / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slots s(start);
        ASSERT_EQ(s.served.size(), wire::maxConnections + 1);
        c.make(s, later);
        s.slots.CloseSurplus(wire::maxConnections, later);
        EXPECT_EQ(s.slots.All().size(), wire::maxConnections);
        EXPECT_EQ(s.Open(0), c.kept);
        EXPECT_EQ(s.Open(1), !c.kept);
    }
}

} // namespace
} // namespace interrupttest
