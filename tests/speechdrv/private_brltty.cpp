/*
 * Runs a BRLTTY process for one test and plays its braille display over a local socket. The
 * constructor starts the process and waits for its BrlAPI socket; ConnectDisplay must succeed
 * before keys can be sent or texts received. From then on WaitForShown drives the reading:
 * ReadLines gathers bytes in pending_, cuts them into lines and adds what VisualText decodes to
 * shown_, where unmatched_ marks how far the test has looked. Nothing is read between waits. Stop
 * closes the display and ends the process, and the destructor calls it too.
 */
#include "tests/speechdrv/private_brltty.h"

#include "tests/support/child_process.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace speechtest {

namespace fs = std::filesystem;

namespace {

// The system directories are tried as well because sbin is often not in a user's PATH. The first
// one found wins, and an empty path means there is none.
fs::path Brltty() {
    fs::path found = testsupport::FindProgram("brltty");
    for (const char* path : {"/usr/sbin/brltty", "/sbin/brltty", "/usr/bin/brltty"})
        if (found.empty() && fs::exists(path))
            found = path;
    return found;
}

// Where BrlAPI makes its local sockets, one per number.
const char* const apiSocketDir = "/var/lib/BrlAPI";

} // namespace

bool HaveBrltty() {
    return !Brltty().empty();
}

int FreeBrlapiNumber() {
    // Starting from the process id keeps tests that run side by side apart: process 1234 starts at
    // 100 + 434 = 534. The start lies from 100 to 899, and the search goes on to 999 and then
    // round to 100 until a number has no socket file.
    for (int n = 100 + static_cast<int>(::getpid() % 800);; n = n >= 999 ? 100 : n + 1)
        if (!fs::exists(fs::path(apiSocketDir) / std::to_string(n)))
            return n;
}

// A line holding Visual "ab\x21 " gives "ab!": \x21 becomes one byte, and the blank before the
// closing quote is cut.
std::optional<std::string> VisualText(const std::string& line) {
    const std::string start = "Visual \"";
    if (line.rfind(start, 0) != 0)
        return std::nullopt;
    std::string text;
    for (std::size_t i = start.size(); i < line.size() && line[i] != '"'; ++i) {
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            text += line[i];
            continue;
        }
        char next = line[++i];
        // i is at the x here, so two more characters must follow for a hex byte; otherwise the x
        // itself is taken. Any other escaped character stands for itself, which lets a quote be
        // part of the text.
        if ((next == 'X' || next == 'x') && i + 2 < line.size()) {
            text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += next;
        }
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

PrivateBrltty::PrivateBrltty(const fs::path& dir, int apiNumber)
    : dir_(dir), apiNumber_(apiNumber) {
    fs::path brltty = Brltty();
    if (brltty.empty()) {
        why_ = "brltty is not installed";
        return;
    }
    fs::create_directories(dir_);
    // The number must be settled before the arguments are built, since Host() puts it into them.
    if (apiNumber_ == 0)
        apiNumber_ = FreeBrlapiNumber();
    std::vector<std::string> arguments = {brltty.string(),
                                          "--no-daemon",
                                          "--quiet",
                                          "--configuration-file=/dev/null",
                                          "--preferences-file=" + (dir_ / "prefs").string(),
                                          "--writable-directory=" + dir_.string(),
                                          "--updatable-directory=" + dir_.string(),
                                          "--pid-file=" + (dir_ / "brltty.pid").string(),
                                          "--braille-driver=vr",
                                          "--braille-device=server:" +
                                              (dir_ / "display.sock").string(),
                                          "--screen-driver=no",
                                          "--speech-driver=no",
                                          "--api-parameters=auth=none,host=" + Host(),
                                          "--log-file=" + (dir_ / "brltty.log").string()};
    testsupport::ChildOptions child;
    child.io = testsupport::ChildOptions::Io::quiet;
    child.dieWithTest = true;
    pid_ = testsupport::StartChild(arguments, child).pid;
    std::optional<int> ended;
    if (testsupport::WaitForSocket(fs::path(apiSocketDir) / std::to_string(apiNumber_), pid_,
                                   std::chrono::seconds(10), &ended))
        return;
    why_ = ended ? "brltty ended at its start (exit " + std::to_string(*ended) + "): " + Log()
                 : "brltty made no BrlAPI socket in 10 s: " + Log();
    // StartChild has set pid_, so Running() would stay true after a failed start; Stop sets it
    // back.
    Stop();
}

PrivateBrltty::~PrivateBrltty() {
    Stop();
}

bool PrivateBrltty::ConnectDisplay() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (dir_ / "display.sock").string();
    // The path needs a zero after it, which the zeroed address supplies only if at least one byte
    // is left over.
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    // The display's socket may appear later than the BrlAPI one, so this tries for about 10
    // seconds (500 times 20 ms), with a new socket each time.
    for (int attempt = 0; attempt < 500 && Running(); ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            display_ = fd;
            std::string cells = "cells " + std::to_string(displayCells) + "\n";
            return ::write(display_, cells.data(), cells.size()) ==
                   static_cast<ssize_t>(cells.size());
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void PrivateBrltty::Press(const std::string& command) {
    std::string line = command + "\n";
    // Without a display the key is dropped silently. The result of the write is held only to quiet
    // the compiler.
    if (display_ >= 0) [[maybe_unused]]
        ssize_t written = ::write(display_, line.data(), line.size());
}

void PrivateBrltty::ReadLines(std::chrono::milliseconds wait) {
    if (display_ < 0)
        return;
    pollfd fd{display_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[4096];
    ssize_t got = ::read(display_, buffer, sizeof buffer);
    // Once the display is gone, display_ is -1, which makes WaitForShown give up at once rather
    // than wait out its limit.
    if (got <= 0) {
        ::close(display_);
        display_ = -1;
        return;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    // One read may bring several lines or part of one; what follows the last line end stays in
    // pending_ for the next read.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (auto text = VisualText(line))
            shown_.push_back(*text);
    }
}

// Texts already received are looked at before any waiting. Every text passed over is used up, even
// when the wait fails, so texts must be awaited in the order they are shown, and waiting twice for
// the same text needs it shown twice.
bool PrivateBrltty::WaitForShown(const std::string& text, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (; unmatched_ < shown_.size(); ++unmatched_)
            if (shown_[unmatched_] == text) {
                ++unmatched_;
                return true;
            }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline || display_ < 0)
            return false;
        ReadLines(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
}

// May be called again, as the destructor does after a test's own call: display_ and pid_ are reset
// once dealt with.
void PrivateBrltty::Stop() {
    if (display_ >= 0) {
        ::close(display_);
        display_ = -1;
    }
    if (pid_ <= 0)
        return;
    // It ends at SIGTERM only when its main loop gets to it; it is killed
    // when it does not soon.
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!testsupport::ChildEnded(pid_)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            testsupport::WaitForChild(pid_);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    std::error_code ignored;
    // A killed BRLTTY can leave its socket files behind, and FreeBrlapiNumber would take that
    // number as in use. Errors are ignored because the files may already be gone.
    fs::remove(fs::path(apiSocketDir) / std::to_string(apiNumber_), ignored);
    fs::remove(fs::path(apiSocketDir) / ("." + std::to_string(apiNumber_)), ignored);
}

std::string PrivateBrltty::Log() const {
    std::string log = testsupport::ReadBytes(dir_ / "brltty.log");
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

} // namespace speechtest
