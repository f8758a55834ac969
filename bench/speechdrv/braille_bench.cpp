// The stand-in's braille figure: from a program's Speak call to the text on
// the display, with a BRLTTY of the bench's own (its virtual driver, the
// bench being the display), as medians over 50 texts. Beside it, the
// reference: the same BRLTTY from a BrlAPI write of the bench's own to the
// display. Target: under 10 ms from the call.
#include "bench/speechdrv/median.h"
#include "common/speech.h"

#include <algorithm>
#include <brlapi.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
constexpr int texts = 50;

using speechbench::Median;

// The parent gets the pid back at once, long before the program is ready, so callers poll for its
// socket or its driver. A failed exec ends the child with 127, which shows here only as a
// connection or a driver that does not come.
pid_t Start(const std::vector<std::string>& arguments) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Allows 200 waits of 10 ms, about 2 s, after SIGTERM before it kills. Either way the child is
// reaped before this returns, so main can then remove the files it used.
void End(pid_t pid) {
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The bench as BRLTTY's display: connected to its socket, 40 cells.
class Display {
  public:
    // BRLTTY makes its socket some time after the fork, so the connection is tried up to 500
    // times, 10 ms apart, about 5 s. Each try takes a new socket. The 9 bytes sent on success
    // announce the width of the display.
    bool Connect(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and its last byte is held back, so the path stays
        // null-terminated.
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        for (int i = 0; i < 500; ++i) {
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                return ::write(fd_, "cells 40\n", 9) == 9;
            ::close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    ~Display() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Waits until a Visual line holding text comes; when it came.
    std::optional<Clock::time_point> WaitFor(const std::string& text) {
        auto until = Clock::now() + 2s;
        for (;;) {
            // One read can bring several lines or only part of one. Whole lines are taken off the
            // front; a tail without its newline stays in pending_ for the next read or the next
            // call.
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.rfind("Visual \"" + text, 0) == 0)
                    return Clock::now();
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd fd{fd_, POLLIN, 0};
            // The deadline is set once on entry, so lines that do not match do not prolong the 2
            // s. Less than a whole millisecond left counts as none. The test comes before poll,
            // for which a negative timeout means to wait without end.
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char buffer[4096];
            ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return std::nullopt;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

  private:
    int fd_ = -1;
    std::string pending_;
};

// Each text written by write(text) until the display shows it, in ms.
template <typename Write> std::vector<double> Trials(Display& display, Write write) {
    std::vector<double> figures;
    for (int i = 0; i < texts; ++i) {
        // The number tells a text from the one before, and the words after it keep the prefix test
        // in WaitFor exact: "TEXT NUMBER 1 ON" does not begin "TEXT NUMBER 10 ON". The longest
        // text has 29 characters and fits the 40 cells.
        std::string text = "TEXT NUMBER " + std::to_string(i) + " ON THE DISPLAY";
        auto start = Clock::now();
        write(text);
        // A text not seen in time adds no figure, so the series can be shorter than 50; main
        // prints its real size.
        if (auto shown = display.WaitFor(text))
            figures.push_back(std::chrono::duration<double, std::milli>(*shown - start).count());
    }
    return figures;
}

std::vector<double> Reference(Display& display, const std::string& host) {
    // The size of a handle is known only at run time, hence malloc. The brlapi__ calls with two
    // underscores take the handle as an argument, and it is freed below whether or not a
    // connection was made.
    brlapi_handle_t* handle = static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize()));
    brlapi_connectionSettings_t settings{nullptr, host.c_str()};
    std::vector<double> figures;
    // BrlAPI may listen a little after the display is taken.
    bool open = false;
    for (int i = 0; i < 200 && !open; ++i) {
        open = brlapi__openConnection(handle, &settings, nullptr) >= 0;
        if (!open)
            std::this_thread::sleep_for(10ms);
    }
    if (open) {
        // The empty path stands for the root of the tty tree, so the writes are not tied to one
        // window or terminal.
        if (brlapi__enterTtyModeWithPath(handle, nullptr, 0, nullptr) >= 0)
            figures = Trials(display, [&](const std::string& text) {
                brlapi_writeArguments_t arguments = BRLAPI_WRITEARGUMENTS_INITIALIZER;
                arguments.regionBegin = 1;
                arguments.regionSize = -40;
                arguments.text = text.c_str();
                arguments.textSize = static_cast<int>(text.size());
                arguments.charset = "UTF-8";
                brlapi__write(handle, &arguments);
            });
        brlapi__closeConnection(handle);
    }
    std::free(handle);
    return figures;
}

} // namespace

int main() {
    char pattern[] = "/tmp/tmbspeak-braille-bench-XXXXXX";
    fs::path dir = ::mkdtemp(pattern);
    ::setenv("TIMBRALE_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::unsetenv("WINDOWPATH");
    ::unsetenv("XDG_VTNR");
    // Taken from the process number so that benches running together seldom meet: process 4321
    // gives 100 + 321 = 421. BRLTTY, both clients and the clean-up at the end must use the same
    // number.
    int number = 100 + static_cast<int>(::getpid() % 800);
    std::string host = ":" + std::to_string(number);
    pid_t brltty = Start({"brltty", "-n", "-q", "-f", "/dev/null", "-W", dir.string(), "-b", "vr",
                          "-d", "server:" + (dir / "display.sock").string(), "-x", "no", "-s", "no",
                          "-A", "auth=none,host=" + host});
    Display display;
    if (!display.Connect(dir / "display.sock")) {
        std::printf("braille: no BRLTTY could be started (is brltty installed, in PATH?)\n");
        End(brltty);
        fs::remove_all(dir);
        return 0;
    }
    auto reference = Reference(display, host);
    pid_t standIn = Start({TMBSPEAK_BINARY, "--foreground", "--engine", "none", "--int", "60",
                           "--braille-host", host});
    SpeechState driver;
    // Up to 400 looks, 5 ms apart, about 2 s; the loop ends with the first one that finds the
    // driver.
    for (int i = 0; i < 400 && !driver.speechOn; ++i) {
        std::this_thread::sleep_for(5ms);
        driver = FindSpeechDriver();
    }
    // The first text waits for the stand-in to reach BRLTTY.
    Speak(driver, "FIRST");
    // The result is not looked at: this text only keeps the first connection out of the figures.
    // After 2 s without it the trials run all the same.
    display.WaitFor("FIRST");
    auto figures = driver.speechOn
                       ? Trials(display, [&](const std::string& text) { Speak(driver, text); })
                       : std::vector<double>{};
    std::printf("braille (BRLTTY's virtual display, 40 cells; median of %zu):\n", figures.size());
    std::printf("  Speak call to the text on the display: %8.2f ms (target < 10 ms)\n",
                Median(figures));
    std::printf("  reference, a BrlAPI write of its own:  %8.2f ms (median of %zu)\n",
                Median(reference), reference.size());
    // The client ends before the server it writes to, and the directory goes only when both have
    // ended.
    End(standIn);
    End(brltty);
    fs::remove_all(dir);
    // BrlAPI keeps its socket files here under the host number, outside dir, so remove_all does
    // not reach them.
    fs::remove(fs::path("/var/lib/BrlAPI") / std::to_string(number));
    fs::remove(fs::path("/var/lib/BrlAPI") / ("." + std::to_string(number)));
    return 0;
}
