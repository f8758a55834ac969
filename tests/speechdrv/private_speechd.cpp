/*
 * Runs a speech-dispatcher for one test and collects its sound as raw bytes from a named pipe. The
 * constructor writes the daemon's and ALSA's settings, opens the pipe and only then starts the
 * daemon, waiting for its socket. The test must keep calling ReadSound, which moves the pipe's
 * bytes into sound_, because a full pipe holds up the playing; Peak then measures what has been
 * gathered. The destructor goes on reading while the daemon ends, for the same reason.
 */
#include "tests/speechdrv/private_speechd.h"

#include "tests/support/child_process.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace speechtest {

namespace fs = std::filesystem;

namespace {

// Where Debian keeps the daemon's output modules and their settings.
const char* const moduleDir = "/usr/lib/speech-dispatcher-modules";
const char* const moduleSettings = "/etc/speech-dispatcher/modules/espeak-ng.conf";

} // namespace

// Each early return leaves pid_ at -1 and a reason in why_, which is how a test learns that the
// daemon cannot run here.
PrivateSpeechd::PrivateSpeechd(const fs::path& dir) : dir_(dir) {
    fs::path daemon = testsupport::FindProgram("speech-dispatcher");
    if (daemon.empty()) {
        why_ = "speech-dispatcher is not installed";
        return;
    }
    if (!fs::exists(fs::path(moduleDir) / "sd_espeak-ng")) {
        why_ = std::string("its espeak-ng module is not installed (") + moduleDir + ")";
        return;
    }
    for (const char* sub : {"conf", "home", "run", "log"})
        fs::create_directories(dir_ / sub);
    // A runtime directory is expected to be open to its owner only.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    std::string settings = fs::exists(moduleSettings) ? moduleSettings : "";
    testsupport::WriteBytes(dir_ / "conf/speechd.conf",
                            "AudioOutputMethod \"alsa\"\n"
                            "AudioALSADevice \"testfile\"\n"
                            "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"" +
                                settings +
                                "\"\n"
                                "DefaultModule espeak-ng\n"
                                "LogLevel 4\n"
                                "LogDir \"" +
                                (dir_ / "log").string() + "\"\n");
    // ALSA's file plugin writes every sample into the pipe; its slave takes
    // them as fast as they come, so the pace is the reader's.
    fs::path pipe = dir_ / "sound.pipe";
    ::mkfifo(pipe.c_str(), 0600);
    // ALSA reads .asoundrc from HOME, which the child gets as this home directory; the name
    // testfile must match AudioALSADevice in the daemon's settings.
    testsupport::WriteBytes(dir_ / "home/.asoundrc", "pcm.testfile {\n"
                                                     "  type file\n"
                                                     "  slave.pcm \"null\"\n"
                                                     "  file \"" +
                                                         pipe.string() +
                                                         "\"\n"
                                                         "  format \"raw\"\n"
                                                         "}\n");
    // Without O_NONBLOCK this open would wait for a writer, and none exists before the daemon
    // starts. It also lets ReadSound return at once when the pipe is empty.
    audio_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    // With --run-single the daemon stays in the process started here, so pid_ is the one to signal
    // and wait for.
    std::vector<std::string> arguments = {daemon.string(), "--run-single",
                                          "--timeout",     "0",
                                          "--config-dir",  (dir_ / "conf").string(),
                                          "--socket-path", (dir_ / "run/speechd.sock").string(),
                                          "--pid-file",    (dir_ / "run/speechd.pid").string(),
                                          "--log-dir",     (dir_ / "log").string()};
    std::string home = (dir_ / "home").string(), run = (dir_ / "run").string();
    testsupport::ChildOptions child;
    // HOME and the XDG directories all point into the test's directory, so the user's own settings
    // and cache stay out of it.
    child.env = {{"HOME", home},
                 {"XDG_RUNTIME_DIR", run},
                 {"XDG_CONFIG_HOME", home + "/.config"},
                 {"XDG_CACHE_HOME", home + "/.cache"}};
    child.io = testsupport::ChildOptions::Io::quiet;
    child.dieWithTest = true;
    pid_ = testsupport::StartChild(arguments, child).pid;
    std::optional<int> ended;
    if (testsupport::WaitForSocket(dir_ / "run/speechd.sock", pid_, std::chrono::seconds(20),
                                   &ended))
        return;
    // The process has already ended, so there is nothing to signal and only pid_ is cleared. In
    // the timeout case below, it is killed and waited for first, so that none is left over.
    if (ended) {
        pid_ = -1;
        why_ = "the daemon ended at its start (exit " + std::to_string(*ended) + "): " + Log();
        return;
    }
    why_ = "the daemon took no connection in 20 s: " + Log();
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

PrivateSpeechd::~PrivateSpeechd() {
    if (pid_ > 0) {
        // It ends its module itself; the pipe stays readable until then.
        ::kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // waitpid gives 0 while the daemon still runs. Reading in between empties the pipe, as a
        // module stuck writing to a full one might not end before the 10 seconds are up and the
        // daemon is killed.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ReadSound();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (audio_ >= 0)
        ::close(audio_);
}

// The path must be the one given to the daemon as --socket-path.
std::string PrivateSpeechd::Address() const {
    return "unix_socket:" + (dir_ / "run/speechd.sock").string();
}

std::size_t PrivateSpeechd::ReadSound() {
    if (audio_ < 0)
        return 0;
    char buffer[65536];
    ssize_t n = ::read(audio_, buffer, sizeof buffer);
    // An empty pipe gives -1 and one without a writer gives 0. Both mean only that there is no
    // sound now, so the pipe stays open for a later writer.
    if (n <= 0)
        return 0;
    sound_.append(buffer, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
}

// An odd offset is rounded down to the start of its sample, 5 to 4, and a last byte without its
// partner is left out. With no whole sample the peak is 0.
int PrivateSpeechd::Peak(std::size_t from) const {
    int peak = 0;
    for (std::size_t i = from & ~std::size_t{1}; i + 1 < sound_.size(); i += 2) {
        // The low byte comes first: FF 7F gives 32767 and 00 80 gives -32768. The bytes go through
        // unsigned char so that a low byte of 80 or more does not spread its sign over the high
        // one.
        auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(sound_[i]) |
                                                static_cast<unsigned char>(sound_[i + 1]) << 8);
        // Widened to int first, since 32768, the size of the lowest sample, does not fit in 16
        // bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

std::string PrivateSpeechd::Log() const {
    std::string log = testsupport::ReadBytes(dir_ / "log/speech-dispatcher.log");
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

// Searches the whole log, not just the last 2000 bytes that Log() gives, so an early message is
// still found.
bool PrivateSpeechd::Logged(const std::string& text) const {
    return testsupport::ReadBytes(dir_ / "log/speech-dispatcher.log").find(text) !=
           std::string::npos;
}

} // namespace speechtest
