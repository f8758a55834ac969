// The console without a terminal: keys are the bytes of standard input (an
// extended key is 00h followed by its scan code) and the final screen goes to
// standard output as 25 lines of UTF-8.
#include "platform/host/console/console_backend.h"
#include "platform/write_all.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace platform::host {

namespace {

class HeadlessBackend final : public ConsoleBackend {
  public:
    bool IsTerminal() const override { return false; }

    void Flush(ScreenBuffer& screen) override {
        screen.scrolls.clear();
        screen.scrollsLost = false;
    }

    void Bell() override {}

    void Notice(std::string_view) override {}

    std::optional<Keystroke> ReadKeystroke() override {
        int byte = NextByte();
        if (byte < 0)
            return std::nullopt;
        if (byte != 0)
            return Keystroke{0, static_cast<std::uint8_t>(byte), true};
        int scanCode = NextByte();
        if (scanCode < 0)
            return Keystroke{0, 0, false};
        return Keystroke{static_cast<std::uint8_t>(scanCode), 0, true};
    }

    // At the end of the input no byte can be read, so no key is waiting: the
    // next ReadKey ends the program through the error report.
    bool KeyWaiting() override {
        if (ahead_ >= 0)
            return true;
        if (ended_)
            return false;
        pollfd fd{0, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&fd, 1, 0);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR)))
            return false;
        ahead_ = ReadInput();
        return ahead_ >= 0;
    }

    // A full or failing standard output is a failed write; a reader that has
    // gone away (a closed pipe) must not change the exit code.
    bool Finish(ScreenBuffer& screen) override {
        ::signal(SIGPIPE, SIG_IGN);
        return WriteAll(1, ScreenText(screen)) || errno == EPIPE;
    }

    void Suspend(ScreenBuffer&) override {}
    void Resume(ScreenBuffer&) override {}

  private:
    int NextByte() {
        if (ahead_ >= 0) {
            int byte = ahead_;
            ahead_ = -1;
            return byte;
        }
        return ended_ ? -1 : ReadInput();
    }

    // One byte of standard input, -1 at its end (or when it cannot be read).
    int ReadInput() {
        unsigned char byte;
        for (;;) {
            ssize_t n = ::read(0, &byte, 1);
            if (n == 1)
                return byte;
            if (n < 0 && errno == EINTR)
                continue;
            ended_ = true;
            return -1;
        }
    }

    int ahead_ = -1;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<ConsoleBackend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace platform::host
