#include "fuzz/support/key_stream.h"

#include "fuzz/support/fuzz_support.h"
#include "platform/keyboard.h"
#include "platform/write_all.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// The writing end of the pipe on standard input.
int KeyPipe() {
    static const int writer = [] {
        ScratchDirectory();
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0 || ::dup2(ends[0], 0) < 0) {
            std::perror("key pipe");
            std::abort();
        }
        ::close(ends[0]);
        return ends[1];
    }();
    return writer;
}

} // namespace

void PushKeyBytes(std::string_view keys) {
    const int writer = KeyPipe();
    Require(keys.size() <= maxKeyBytes, "the keys fit in the pipe");
    Require(platform::WriteAll(writer, keys), "the keys are given");
}

void DrainKeys() {
    KeyPipe();
    // The bytes still in the pipe are whole keys no procedure has begun to
    // read: they go in blocks. The keys the keyboard took ahead go one by one.
    const int flags = ::fcntl(0, F_GETFL);
    if (flags >= 0 && ::fcntl(0, F_SETFL, flags | O_NONBLOCK) == 0) {
        char block[4096];
        while (::read(0, block, sizeof block) > 0) {
        }
        ::fcntl(0, F_SETFL, flags);
    }
    while (platform::KeyPressed())
        platform::ReadKey();
}

std::string_view WholeKeys(std::string_view keys) {
    std::size_t at = 0;
    while (at < keys.size()) {
        const std::size_t length = keys[at] == '\0' ? 2 : 1;
        if (at + length > keys.size())
            break;
        at += length;
    }
    return keys.substr(0, at);
}

} // namespace fuzzsupport
