// Linked into the tests' own build of tmbspeak (never into the one that is
// installed): its serving clock stands still at its start and moves only
// when a test moves it, by writing the milliseconds to add to the file that
// TIMBRALE_TEST_SERVING_CLOCK names. So a test sees a time limit pass without
// sleeping through it.
#include "platform/resident.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::chrono::milliseconds OffsetIn(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char text[32] = {};
    ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return std::chrono::milliseconds(got > 0 ? std::strtoll(text, nullptr, 10) : 0);
}

struct SetAtStart {
    SetAtStart() {
        const char* file = std::getenv("TIMBRALE_TEST_SERVING_CLOCK");
        if (!file || !*file)
            return;
        platform::SetServingClock([start = std::chrono::steady_clock::now(),
                                   path = std::string(file)] { return start + OffsetIn(path); });
    }
} setAtStart;

} // namespace
