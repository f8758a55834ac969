// The stand-in's figures, as medians over 100 calls:
//  1. the round trip of one Speak call from a program to a running tmbspeak
//     (silent engine), in microseconds;
//  2. with espeak writing to a null sink: from a cut-off followed by a new
//     text reaching the stand-in, the time until the new text's first sample
//     is handed to the sink, and when the old text's samples stopped.
// Targets: round trip under 100 us, first new sample under 15 ms, nothing of
// the old text after the cut-off.
#include "bench/speechdrv/median.h"
#include "common/speech.h"
#include "platform/resident.h"
#include "speechdrv/driver_calls.h"
#include "speechdrv/handoff_probe.h"
#include "speechdrv/speech_queue.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr int calls = 100;

using speechbench::Median;

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Changes the environment of this process, so it has to run before a fork or a search for the
// driver: both sides then look in the same place. It returns the parent of that directory, which
// the caller removes.
std::filesystem::path MakeRuntimeDir(const char* name) {
    char pattern[] = "/tmp/tmbspeak-bench-XXXXXX";
    std::filesystem::path base = ::mkdtemp(pattern);
    std::filesystem::path dir = base / name;
    ::setenv("TIMBRALE_RUNTIME_DIR", dir.c_str(), 1);
    return base;
}

bool RoundTrip() {
    std::filesystem::path base = MakeRuntimeDir("run");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(TMBSPEAK_BINARY, TMBSPEAK_BINARY, "--foreground", "--engine", "none", "--int", "60",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    SpeechState driver;
    // The child needs time to start listening; it is looked for up to 400 times, 5 ms apart, about
    // 2 s.
    for (int i = 0; i < 400 && !driver.speechOn; ++i) {
        std::this_thread::sleep_for(5ms);
        driver = FindSpeechDriver();
    }
    if (!driver.speechOn) {
        std::printf("round trip: tmbspeak did not start\n");
    } else {
        std::vector<double> speak, command;
        for (int i = 0; i < calls; ++i) {
            // Each of the two calls has its own start, so the time of the cut-off does not enter
            // the figure for Speak.
            auto start = Clock::now();
            Speak(driver, "THE ROUND TRIP OF ONE SPEAK CALL");
            speak.push_back(Microseconds(Clock::now() - start));
            start = Clock::now();
            SpeechCommand(driver, speechDriver::speechControl, speechDriver::cutOff);
            command.push_back(Microseconds(Clock::now() - start));
        }
        std::printf("round trip of one Speak call:          %8.1f us (median of %d; target < "
                    "100 us)\n",
                    Median(speak), calls);
        std::printf("round trip of one cut-off command:     %8.1f us\n", Median(command));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(base);
    return driver.speechOn;
}

#if TMBSPEAK_HAVE_ESPEAK
using Event = tmbspeak::HandoffProbe::Event;
using Kind = tmbspeak::HandoffProbe::Kind;

// Gathers the probe's events until one matches; its time.
template <typename Match>
std::optional<Clock::time_point> WaitForEvent(tmbspeak::HandoffProbe& probe,
                                              std::vector<Event>& seen, Match match) {
    // The 2 s count from entry. What the probe gives is added to seen and stays there, so a later
    // call with the same vector also finds events that came while an earlier call waited for
    // another kind.
    auto until = Clock::now() + 2s;
    for (;;) {
        auto more = probe.Take();
        seen.insert(seen.end(), more.begin(), more.end());
        for (const auto& event : seen)
            if (match(event))
                return event.at;
        if (Clock::now() > until)
            return std::nullopt;
        // This pause delays only the noticing of an event. The figures use the time stored in the
        // event, so they do not grow by it.
        std::this_thread::sleep_for(100us);
    }
}

void CutOffLatency() {
    std::filesystem::path base = MakeRuntimeDir("run-espeak");
    tmbspeak::HandoffProbe probe;
    tmbspeak::LineFile noTranscript, noLog;
    tmbspeak::EngineSettings settings;
    settings.kind = tmbspeak::EngineKind::espeak;
    settings.audio = tmbspeak::AudioKind::null;
    std::string warning;
    tmbspeak::SpeechQueue speech(
        [&](tmbspeak::CutSignal& cut) {
            return tmbspeak::MakeEngine(settings, cut, &probe, warning);
        },
        noLog);
    // The queue is started before the server thread, which can pass it a call as soon as it runs.
    speech.Start({});
    tmbspeak::DriverContext context{noTranscript, speech};
    platform::ResidentSocket socket;
    std::string detail;
    if (platform::ListenAtVector(0x61, socket, detail) != platform::ResidentStatus::listening) {
        std::printf("cut-off: cannot listen: %s\n", detail.c_str());
        return;
    }
    std::thread server([&] {
        platform::ServeResident(socket, tmbspeak::driverImage, [&](platform::ResidentCall& call) {
            tmbspeak::AnswerCall(call, context);
        });
    });
    const SpeechState driver = FindSpeechDriver();
    // The interrupt is compared too: a driver found at another one would speak without this probe
    // seeing its events, and each trial would only time out.
    if (!driver.speechOn || driver.driverInterrupt != 0x61) {
        std::printf("cut-off: the in-process stand-in was not found\n");
    } else {
        std::vector<double> firstNew, dropped;
        int oldAfterCut = 0, missed = 0;
        for (int i = 0; i < calls; ++i) {
            std::vector<Event> seen;
            // Read before the text is sent, as the mark its buffers will carry. The cut-off starts
            // another generation: if this one were 7 and the next 8, a handoff marked 7 would be
            // the old text and one marked 8 the new.
            std::uint64_t oldGeneration = speech.Cut().Current();
            auto handoffOf = [](std::uint64_t generation) {
                return [generation](const Event& event) {
                    return event.kind == Kind::handoff && event.generation == generation;
                };
            };
            Speak(driver, "Page " + std::to_string(i) +
                              " of a long text that the user does not want to hear to the end.");
            // The trial needs a text that is already sounding. Without a first buffer within 2 s
            // there is nothing to cut off, so it is counted as missed.
            if (!WaitForEvent(probe, seen, handoffOf(oldGeneration))) {
                ++missed;
                continue;
            }
            std::this_thread::sleep_for(30ms); // the old text is playing
            // Events gathered so far may include those of the cut-off that closed the trial
            // before. Left in, they would be the first match in the searches below and give times
            // from the wrong trial.
            seen.clear();
            SpeechCommand(driver, speechDriver::speechControl, speechDriver::cutOff);
            // Read after the command has returned and before the new text is sent, so it is the
            // generation of that text.
            std::uint64_t newGeneration = speech.Cut().Current();
            // Taken after the cut-off call, whose round trip is therefore not part of the time to
            // the first sample.
            auto textAt = Clock::now();
            Speak(driver, "The answer to the key.");
            auto first = WaitForEvent(probe, seen, handoffOf(newGeneration));
            // The cut-off came before the new text but can be searched for after it: events
            // gathered during the wait above are still in seen.
            auto cutAt =
                WaitForEvent(probe, seen, [](const Event& e) { return e.kind == Kind::cutOff; });
            auto dropAt =
                WaitForEvent(probe, seen, [](const Event& e) { return e.kind == Kind::drop; });
            // A trial counts only with all three times, so both medians are over the same trials.
            if (!first || !cutAt || !dropAt) {
                ++missed;
                continue;
            }
            // Microseconds to milliseconds: 8250 us become 8.25.
            firstNew.push_back(Microseconds(*first - textAt) / 1000);
            dropped.push_back(Microseconds(*dropAt - *cutAt) / 1000);
            // The times decide, not the places in seen: an old buffer handed over between the
            // clearing and the cut-off is in order and is not counted.
            for (const auto& event : seen)
                if (handoffOf(oldGeneration)(event) && event.at > *cutAt)
                    ++oldAfterCut;
            // Ends the new text as well, so that its sound does not run into the next trial.
            SpeechCommand(driver, speechDriver::speechControl, speechDriver::cutOff);
        }
        std::printf("espeak, null sink (median of %zu):\n", firstNew.size());
        std::printf("  new text to its first sample:        %8.2f ms (target < 15 ms)\n",
                    Median(firstNew));
        std::printf("  cut-off to the device dropped:       %8.2f ms (the old text stops)\n",
                    Median(dropped));
        std::printf("  old buffers handed after a cut-off:  %8d in all (target 0)\n", oldAfterCut);
        if (missed)
            std::printf("  trials without sound:                %8d\n", missed);
    }
    // The order matters: the server thread has to be told to stop before join can return, and it
    // has to be gone before the queue stops, because its handler passes calls on to that queue.
    platform::StopResident();
    server.join();
    speech.Stop();
    // Read after the queue has stopped, since the function that makes the engine writes to this
    // string by reference.
    if (!warning.empty())
        std::printf("  (engine: %s)\n", warning.c_str());
    std::filesystem::remove_all(base);
}
#endif

} // namespace

// The two parts run one after the other with separate runtime directories, so the second does not
// find the driver of the first. The targets are only printed: a missed one does not change the
// exit status.
int main() {
    RoundTrip();
#if TMBSPEAK_HAVE_ESPEAK
    CutOffLatency();
#else
    std::printf("espeak: not built in; no cut-off figures\n");
#endif
    return 0;
}
