// The screen reader's key echo, as medians over 100 keys: from a key written
// to a program's standard input (a DOS line input, headless, the screen
// reader on) until its echo reaches the speech driver stand-in (its call
// handler, served in this process). Target: under 2 ms.
//
// Beside it, in the same run: the round trip of one byte through cat (a key
// in, the same byte out: what any program answering a key costs the host),
// and one speech call of this process to the same stand-in.
#include "platform/console.h"
#include "platform/interrupts.h"
#include "platform/program.h"
#include "platform/resident.h"
#include "speechdrv/driver_calls.h"
#include "speechdrv/engine.h"
#include "speechdrv/line_file.h"
#include "speechdrv/speech_queue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr int keys = 100;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The characters of one-character calls as they reach the stand-in.
struct Arrivals {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::uint8_t, Clock::time_point>> calls;

    void Note(std::uint8_t character) {
        std::lock_guard lock(mutex);
        calls.emplace_back(character, Clock::now());
        changed.notify_all();
    }
    // When the n-th one (from 0) came; nothing after a second.
    std::optional<Clock::time_point> Wait(std::size_t n) {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, 1s, [&] { return calls.size() > n; }))
            return std::nullopt;
        return calls[n].second;
    }
};

// A child with its standard input and output as pipes.
struct Child {
    pid_t pid = -1;
    int in = -1, out = -1;
};

Child Start(const std::vector<std::string>& argv, bool readOutput) {
    int input[2], output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0)
        return {};
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        ::dup2(input[0], 0);
        // The line program's end (its input closed) is no news here.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(readOutput ? output[1] : null, 1);
        if (!readOutput)
            ::dup2(null, 2);
        ::close(null);
        for (int fd : {input[0], input[1], output[0], output[1]})
            ::close(fd);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    child.in = input[1];
    child.out = output[0];
    return child;
}

void End(Child& child) {
    ::close(child.in);
    ::close(child.out);
    ::kill(child.pid, SIGTERM);
    ::waitpid(child.pid, nullptr, 0);
}

// The program whose line input is timed: lines read until the input ends.
int LineProgram(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [] {
        for (;;)
            platform::ReadLine();
    });
}

std::vector<double> EchoLatencies(Arrivals& arrivals) {
    ::setenv("TIMBRALE_SCREEN_READER", "on", 1);
    Child program = Start({"/proc/self/exe", "--line-program"}, false);
    std::this_thread::sleep_for(200ms); // it has started and waits for a key
    std::vector<double> latencies;
    for (int i = 0; i < keys; ++i) {
        // A line of 100 keys stays inside DOS's 127; Return then starts
        // the next.
        const char key = static_cast<char>('a' + i % 26);
        const auto sent = Clock::now();
        if (::write(program.in, &key, 1) != 1)
            break;
        const std::optional<Clock::time_point> at = arrivals.Wait(latencies.size());
        if (!at)
            break;
        latencies.push_back(Milliseconds(*at - sent));
        std::this_thread::sleep_for(2ms);
    }
    End(program);
    return latencies;
}

std::vector<double> CatRoundTrips() {
    Child cat = Start({"/bin/cat"}, true);
    std::vector<double> trips;
    for (int i = 0; i < keys; ++i) {
        char key = 'k', back = 0;
        const auto sent = Clock::now();
        if (::write(cat.in, &key, 1) != 1 || ::read(cat.out, &back, 1) != 1)
            break;
        trips.push_back(Milliseconds(Clock::now() - sent));
        std::this_thread::sleep_for(2ms);
    }
    End(cat);
    return trips;
}

std::vector<double> SpeechCalls(Arrivals& arrivals) {
    std::vector<double> calls;
    for (int i = 0; i < keys; ++i) {
        const std::size_t before = [&] {
            std::lock_guard lock(arrivals.mutex);
            return arrivals.calls.size();
        }();
        platform::Registers registers;
        registers.ax = platform::MakeWord(speechDriver::speakCharacter, 0);
        registers.dx = 'k';
        const auto sent = Clock::now();
        platform::RaiseInterrupt(0x60, registers);
        const std::optional<Clock::time_point> at = arrivals.Wait(before);
        if (!at)
            break;
        calls.push_back(Milliseconds(*at - sent));
    }
    return calls;
}

void Print(const char* what, const std::vector<double>& values, const char* target) {
    std::printf("%-44s %7.3f ms (median of %zu, largest %.3f ms)%s\n", what, Median(values),
                values.size(), Largest(values), target);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--line-program")
        return LineProgram(argc, argv);

    char pattern[] = "/tmp/console-bench-XXXXXX";
    const std::filesystem::path base = ::mkdtemp(pattern);
    ::setenv("TIMBRALE_RUNTIME_DIR", (base / "run").c_str(), 1);

    tmbspeak::LineFile noTranscript, noLog;
    tmbspeak::EngineSettings settings;
    settings.kind = tmbspeak::EngineKind::none;
    std::string warning;
    tmbspeak::SpeechQueue speech(
        [&](tmbspeak::CutSignal& cut) {
            return tmbspeak::MakeEngine(settings, cut, nullptr, warning);
        },
        noLog);
    speech.Start({});
    tmbspeak::DriverContext context{noTranscript, speech};
    Arrivals arrivals;
    platform::ResidentSocket socket;
    std::string detail;
    if (platform::ListenAtVector(0x60, socket, detail) != platform::ResidentStatus::listening) {
        std::printf("console bench: cannot listen: %s\n", detail.c_str());
        return 1;
    }
    std::thread server([&] {
        platform::ServeResident(socket, tmbspeak::driverImage, [&](platform::ResidentCall& call) {
            if (platform::HighByte(call.registers.ax) == speechDriver::speakCharacter)
                arrivals.Note(platform::LowByte(call.registers.dx));
            tmbspeak::AnswerCall(call, context);
        });
    });

    const std::vector<double> echoes = EchoLatencies(arrivals);
    {
        std::lock_guard lock(arrivals.mutex);
        arrivals.calls.clear();
    }
    const std::vector<double> calls = SpeechCalls(arrivals);
    const std::vector<double> cat = CatRoundTrips();
    // The driver was found when the program started: the first key is as
    // quick as the others.
    if (!echoes.empty())
        std::printf("%-44s %7.3f ms\n", "the first key's echo:", echoes.front());
    Print("a key to its echo at the stand-in:", echoes, " (target < 2 ms)");
    Print("reference, a byte through cat and back:", cat, "");
    Print("reference, one speech call to the stand-in:", calls, "");

    platform::StopResident();
    server.join();
    speech.Stop();
    std::filesystem::remove_all(base);
    return echoes.size() == keys ? 0 : 1;
}
