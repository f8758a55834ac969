// Braille through libbrlapi, loaded when the braille output starts. The stand-in owns no Linux
// console, so it takes the display in BrlAPI's tty mode at the root of the tty tree (below what
// WINDOWPATH or XDG_VTNR name, which libbrlapi puts first): BRLTTY gives it
// the display whichever console is shown. It leaves tty mode a while after
// the last text or key (BRLTTY's own screen review is back) and takes the
// display again at the next text. Texts are written as UTF-8, which BRLTTY shows
// in the display's own text table; the display's keys for panning and for
// moving by lines come to the stand-in, every other key stays BRLTTY's.
#include "platform/owned_fd.h"
#include "platform/shared_library.h"
#include "speechdrv/braille_output.h"
#include "speechdrv/braille_view.h"

#include <brlapi.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tmbspeak {

namespace {

using Clock = std::chrono::steady_clock;

// How often BRLTTY is tried again while it cannot be reached.
constexpr auto retryInterval = std::chrono::seconds(1);
// A BRLTTY whose display has not come yet may hold a new connection until it
// comes: after this long the notice that braille is off is given anyway.
constexpr auto heldConnection = std::chrono::seconds(2);
// The longest a key is waited for once the connection is readable.
constexpr int keyWaitMilliseconds = 20;

constexpr struct {
    brlapi_keyCode_t command;
    BrailleKey key;
} keyTable[] = {
    {BRLAPI_KEY_CMD_FWINLT, BrailleKey::panLeft},
    {BRLAPI_KEY_CMD_FWINRT, BrailleKey::panRight},
    {BRLAPI_KEY_CMD_LNUP, BrailleKey::lineUp},
    {BRLAPI_KEY_CMD_LNDN, BrailleKey::lineDown},
};

// The calls of libbrlapi the output makes; the library is loaded when the
// braille output starts.
struct BrlapiCalls {
    decltype(&brlapi_getHandleSize) getHandleSize = nullptr;
    decltype(&brlapi__setExceptionHandler) setExceptionHandler = nullptr;
    decltype(&brlapi__openConnection) openConnection = nullptr;
    decltype(&brlapi__closeConnection) closeConnection = nullptr;
    decltype(&brlapi__enterTtyModeWithPath) enterTtyModeWithPath = nullptr;
    decltype(&brlapi__leaveTtyMode) leaveTtyMode = nullptr;
    decltype(&brlapi__ignoreKeys) ignoreKeys = nullptr;
    decltype(&brlapi__acceptKeys) acceptKeys = nullptr;
    decltype(&brlapi__getDisplaySize) getDisplaySize = nullptr;
    decltype(&brlapi__write) write = nullptr;
    decltype(&brlapi__readKeyWithTimeout) readKeyWithTimeout = nullptr;
    decltype(&brlapi_strerror_r) strerrorR = nullptr;
    decltype(&brlapi_error_location) errorLocation = nullptr;
};

const BrlapiCalls* Brlapi(std::string& error) {
    return platform::LoadCalls<BrlapiCalls>(
        TMBSPEAK_BRLAPI_SONAME,
        [](platform::SharedLibrary& library, BrlapiCalls& calls, std::string& failure) {
            return library.Find("brlapi_getHandleSize", calls.getHandleSize, failure) &&
                   library.Find("brlapi__setExceptionHandler", calls.setExceptionHandler,
                                failure) &&
                   library.Find("brlapi__openConnection", calls.openConnection, failure) &&
                   library.Find("brlapi__closeConnection", calls.closeConnection, failure) &&
                   library.Find("brlapi__enterTtyModeWithPath", calls.enterTtyModeWithPath,
                                failure) &&
                   library.Find("brlapi__leaveTtyMode", calls.leaveTtyMode, failure) &&
                   library.Find("brlapi__ignoreKeys", calls.ignoreKeys, failure) &&
                   library.Find("brlapi__acceptKeys", calls.acceptKeys, failure) &&
                   library.Find("brlapi__getDisplaySize", calls.getDisplaySize, failure) &&
                   library.Find("brlapi__write", calls.write, failure) &&
                   library.Find("brlapi__readKeyWithTimeout", calls.readKeyWithTimeout, failure) &&
                   library.Find("brlapi_strerror_r", calls.strerrorR, failure) &&
                   library.Find("brlapi_error_location", calls.errorLocation, failure);
        },
        error);
}

std::string LastError(const BrlapiCalls& brlapi) {
    char text[256];
    brlapi.strerrorR(brlapi.errorLocation(), text, sizeof text);
    return text;
}

// An error that arrives later than its call (a refused write) ends the
// connection: the next call fails, and the display is reached again.
void IgnoreException(brlapi_handle_t*, int, brlapi_packetType_t, const void*, size_t) {}

// One connection to BRLTTY, in tty mode, with the size of its display.
class Connection {
  public:
    explicit Connection(const BrlapiCalls& brlapi) : brlapi_(brlapi) {}
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open(const BrailleSettings& settings, std::string& error) {
        handle_ = static_cast<brlapi_handle_t*>(std::malloc(brlapi_.getHandleSize()));
        brlapi_.setExceptionHandler(handle_, IgnoreException);
        brlapi_connectionSettings_t wanted{nullptr,
                                           settings.host.empty() ? nullptr : settings.host.c_str()};
        fd_ = brlapi_.openConnection(handle_, &wanted, nullptr);
        if (fd_ < 0) {
            error = "cannot reach BRLTTY (" + LastError(brlapi_) + ")";
            std::free(handle_);
            handle_ = nullptr;
            return false;
        }
        if (!ReadSize(error)) {
            Close();
            return false;
        }
        return true;
    }
    // Takes the display (tty mode), with the keys the stand-in answers.
    bool Take(std::string& error) {
        if (holding_)
            return true;
        if (brlapi_.enterTtyModeWithPath(handle_, nullptr, 0, nullptr) < 0) {
            error = "BRLTTY refused the display (" + LastError(brlapi_) + ")";
            return false;
        }
        holding_ = true;
        brlapi_.ignoreKeys(handle_, brlapi_rangeType_all, nullptr, 0);
        brlapi_keyCode_t keys[std::size(keyTable)];
        for (std::size_t i = 0; i < std::size(keyTable); ++i)
            keys[i] = BRLAPI_KEY_TYPE_CMD | keyTable[i].command;
        brlapi_.acceptKeys(handle_, brlapi_rangeType_key, keys, std::size(keys));
        return true;
    }
    // Gives the display back to BRLTTY (its screen review, its keys).
    void Release() {
        if (holding_)
            brlapi_.leaveTtyMode(handle_);
        holding_ = false;
    }
    bool Holding() const { return holding_; }
    void Close() {
        if (!handle_)
            return;
        if (fd_ >= 0)
            brlapi_.closeConnection(handle_);
        std::free(handle_);
        handle_ = nullptr;
        fd_ = -1;
        holding_ = false;
    }
    bool IsOpen() const { return handle_ != nullptr; }
    int Fd() const { return fd_; }
    std::size_t Cells() const { return cells_; }

    // The display's size now (a display can be changed or go away behind a
    // BRLTTY that stays).
    bool ReadSize(std::string& error) {
        unsigned int columns = 0, rows = 0;
        if (brlapi_.getDisplaySize(handle_, &columns, &rows) < 0) {
            error = "the braille display is gone (" + LastError(brlapi_) + ")";
            return false;
        }
        cells_ = std::size_t{columns} * rows;
        if (cells_ == 0) {
            error = "BRLTTY has no braille display";
            return false;
        }
        return true;
    }
    bool Write(const std::string& utf8, std::string& error) {
        brlapi_writeArguments_t arguments = BRLAPI_WRITEARGUMENTS_INITIALIZER;
        arguments.regionBegin = 1;
        arguments.regionSize = static_cast<int>(cells_);
        arguments.text = utf8.c_str();
        arguments.textSize = static_cast<int>(utf8.size());
        arguments.cursor = BRLAPI_CURSOR_OFF;
        arguments.charset = "UTF-8";
        if (brlapi_.write(handle_, &arguments) < 0) {
            error = "the braille display is gone (" + LastError(brlapi_) + ")";
            return false;
        }
        return true;
    }
    // The keys pressed since the last call; false when the connection broke.
    // (libbrlapi answers a wait of 0 before it has taken the packet that
    // made the connection readable: the first read waits a little.)
    template <typename OnKey> bool ReadKeys(OnKey onKey, std::string& error) {
        for (int wait = keyWaitMilliseconds;; wait = 0) {
            brlapi_keyCode_t code = 0;
            int got = brlapi_.readKeyWithTimeout(handle_, wait, &code);
            if (got == 0)
                return true;
            if (got < 0) {
                error = "the braille display is gone (" + LastError(brlapi_) + ")";
                return false;
            }
            if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD)
                continue;
            brlapi_keyCode_t command = code & BRLAPI_KEY_CODE_MASK;
            for (const auto& entry : keyTable)
                if (entry.command == command)
                    onKey(entry.key);
        }
    }

  private:
    const BrlapiCalls& brlapi_;
    brlapi_handle_t* handle_ = nullptr;
    int fd_ = -1;
    std::size_t cells_ = 0;
    bool holding_ = false;
};

void Notice(const std::string& text) {
    std::fprintf(stderr, "tmbspeak: braille: %s\n", text.c_str());
    std::fflush(stderr);
}

class BrlapiOutput : public BrailleOutput {
  public:
    BrlapiOutput(const BrlapiCalls& brlapi, const BrailleSettings& settings)
        : brlapi_(brlapi), settings_(settings), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~BrlapiOutput() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        Wake();
        thread_.join();
    }
    void Show(const std::string& cp850) override {
        {
            std::lock_guard lock(mutex_);
            view_.Show(cp850);
            Changed();
        }
        Wake();
    }
    void Echo(std::uint8_t character) override {
        {
            std::lock_guard lock(mutex_);
            view_.Echo(character);
            Changed();
        }
        Wake();
    }

  private:
    // Under mutex_.
    void Changed() {
        changed_ = true;
        if (attempting_ && !silent_ && Clock::now() - lastAttempt_ > heldConnection) {
            Notice("BRLTTY has not given the display (no braille display yet?); speech goes "
                   "on, braille is off until it is back");
            silent_ = true;
        }
    }
    void Wake() {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(wakeFd_.Get(), &one, sizeof one);
    }
    void Run();
    void Attempt();
    void GiveUp(const std::string& why);
    void Draw();

    const BrlapiCalls& brlapi_;
    BrailleSettings settings_;
    platform::OwnedFd wakeFd_;
    std::mutex mutex_;
    BrailleView view_; // under mutex_
    bool changed_ = false;
    bool stop_ = false;
    std::thread thread_;

    // Under mutex_: an attempt under way since lastAttempt_, and whether the
    // notice that braille is off was given.
    bool attempting_ = false;
    Clock::time_point lastAttempt_{};
    bool silent_ = false;
    // The thread's own.
    Connection connection_{brlapi_};
    bool attemptWanted_ = true;     // at the start, then at a new text
    Clock::time_point lastShown_{}; // of a text or a key
};

void BrlapiOutput::Attempt() {
    {
        std::lock_guard lock(mutex_);
        lastAttempt_ = Clock::now();
        attempting_ = true;
    }
    attemptWanted_ = false;
    std::string error;
    bool open = connection_.Open(settings_, error);
    {
        std::lock_guard lock(mutex_);
        attempting_ = false;
        if (!open) {
            if (!silent_)
                Notice(error + "; speech goes on, braille is off until it is back");
            silent_ = true;
            return;
        }
        silent_ = false;
    }
    Notice("showing the texts on the display (" + std::to_string(connection_.Cells()) + " cells)");
    Draw();
}

void BrlapiOutput::GiveUp(const std::string& why) {
    connection_.Close();
    std::lock_guard lock(mutex_);
    if (!silent_)
        Notice(why + "; speech goes on, braille is off until it is back");
    silent_ = true;
}

void BrlapiOutput::Draw() {
    {
        std::lock_guard lock(mutex_);
        if (view_.Empty())
            return; // nothing to show yet: the display stays BRLTTY's
    }
    std::string error;
    if (!connection_.Take(error) || !connection_.ReadSize(error))
        return GiveUp(error);
    lastShown_ = Clock::now();
    std::string cells;
    {
        std::lock_guard lock(mutex_);
        cells = view_.Window(connection_.Cells());
    }
    if (!connection_.Write(cells, error))
        GiveUp(error);
}

void BrlapiOutput::Run() {
    for (;;) {
        int timeout = -1;
        if (!connection_.IsOpen() && attemptWanted_) {
            Clock::time_point due;
            {
                std::lock_guard lock(mutex_);
                due = lastAttempt_ + retryInterval;
            }
            auto now = Clock::now();
            if (now >= due)
                Attempt();
            else
                timeout = static_cast<int>(
                    std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
        }
        if (connection_.IsOpen() && connection_.Holding() && settings_.hold.count() > 0) {
            auto release = lastShown_ + settings_.hold;
            auto now = Clock::now();
            if (now >= release)
                connection_.Release();
            else
                timeout = static_cast<int>(
                    std::chrono::ceil<std::chrono::milliseconds>(release - now).count());
        }
        // Keys come only while the display is held; a BRLTTY gone meanwhile
        // is found at the next text.
        bool holding = connection_.IsOpen() && connection_.Holding();
        pollfd fds[2] = {{wakeFd_.Get(), POLLIN, 0}, {connection_.Fd(), POLLIN, 0}};
        int count = holding ? 2 : 1;
        if (::poll(fds, static_cast<nfds_t>(count), timeout) < 0)
            continue;
        bool changed = false;
        if (fds[0].revents & POLLIN) {
            std::uint64_t wakes = 0;
            [[maybe_unused]] ssize_t got = ::read(wakeFd_.Get(), &wakes, sizeof wakes);
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
            changed = std::exchange(changed_, false);
        }
        if (holding && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::string error;
            bool moved = false;
            bool open = connection_.ReadKeys(
                [&](BrailleKey key) {
                    lastShown_ = Clock::now();
                    std::lock_guard lock(mutex_);
                    moved = view_.Press(key, connection_.Cells()) || moved;
                },
                error);
            if (!open)
                GiveUp(error);
            changed = changed || moved;
        }
        if (!changed)
            continue;
        if (connection_.IsOpen())
            Draw();
        else
            attemptWanted_ = true;
    }
}

} // namespace

std::unique_ptr<BrailleOutput> MakeBrailleOutput(const BrailleSettings& settings,
                                                 std::string& warning) {
    std::string error;
    const BrlapiCalls* brlapi = Brlapi(error);
    if (!brlapi) {
        warning = error + "; no braille";
        return nullptr;
    }
    return std::make_unique<BrlapiOutput>(*brlapi, settings);
}

} // namespace tmbspeak
