// tmbspeak, the speech driver stand-in: a resident program at one of the
// interrupts 60h-6Fh that answers the speech driver's calls and speaks the
// texts through a real engine, with an optional transcript of every call.
#include "platform/resident.h"
#include "speechdrv/driver_calls.h"
#include "speechdrv/install.h"
#include "speechdrv/options.h"
#include "speechdrv/speech_queue.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs in signal context, so it does no more than ask the resident loop to stop; the shutdown
// itself follows in RunDriver once ServeResident returns.
void OnStopSignal(int) {
    platform::StopResident();
}

void HandleSignals() {
    // A write to a pipe or socket whose reader has gone then returns an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The zeroed flags leave SA_RESTART out, so a blocking call can return with EINTR when one of
    // these signals comes.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int RunDriver(const tmbspeak::Options& options) {
    tmbspeak::LineFile transcript, spoken;
    std::string error;
    // Opened before Detach, while relative paths still start from the user's directory and an
    // error still reaches the terminal.
    if ((!options.transcript.empty() && !transcript.Open(options.transcript, error)) ||
        (!options.spokenLog.empty() && !spoken.Open(options.spokenLog, error))) {
        std::fprintf(stderr, "tmbspeak: %s\n", error.c_str());
        return 1;
    }
    platform::ResidentSocket socket;
    std::string message;
    if (!tmbspeak::InstallAt(options.vector, socket, message)) {
        std::fprintf(stderr, "tmbspeak: %s\n", message.c_str());
        return 1;
    }
    // Set before the fork, so the child has the handlers from its first moment.
    HandleSignals();
    if (options.foreground) {
        std::printf("tmbspeak: %s\n", message.c_str());
        std::fflush(stdout);
    } else {
        // The fork must come before the speech queue starts: a forked child has just the thread
        // that called fork, and others would be missing from it.
        tmbspeak::Detach(socket, message);
    }

    tmbspeak::EngineSettings settings = options.engine;
    // The queue gets a function that makes the engine, not an engine. Settings are captured by
    // value; a warning is printed and whatever engine came back is still used.
    tmbspeak::SpeechQueue speech(
        [settings](tmbspeak::CutSignal& cut) {
            std::string warning;
            auto engine = tmbspeak::MakeEngine(settings, cut, nullptr, warning);
            if (!warning.empty())
                std::fprintf(stderr, "tmbspeak: %s\n", warning.c_str());
            return engine;
        },
        spoken);
    // The callback releases the parent waiting in Detach; in the foreground it has no effect.
    speech.Start([] { tmbspeak::DetachedReady(); });
    std::unique_ptr<tmbspeak::BrailleOutput> braille;
    if (options.braille) {
        std::string warning;
        braille = tmbspeak::MakeBrailleOutput(options.brailleSettings, warning);
        if (!warning.empty())
            std::fprintf(stderr, "tmbspeak: %s\n", warning.c_str());
    }
    // The context borrows the transcript, the queue and the braille output, so these locals must
    // outlive ServeResident. The braille pointer is null without --braille.
    tmbspeak::DriverContext context{transcript, speech,
                                    tmbspeak::NameLanguageFor(settings.language), braille.get()};
    platform::ServeResident(
        socket, tmbspeak::driverImage,
        [&context](platform::ResidentCall& call) { tmbspeak::AnswerCall(call, context); });
    // An engine stuck in its library (a speech-dispatcher that no longer
    // answers) must not keep a stopped stand-in alive.
    std::thread([] {
        // The five seconds run from the end of serving and limit speech.Stop below. If that
        // returns in time, the process ends and takes this thread with it.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        std::fprintf(stderr, "tmbspeak: the speech engine does not stop; ending without it\n");
        // _Exit skips destructors, which could wait on the same stuck engine.
        std::_Exit(0);
    }).detach();
    speech.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    tmbspeak::Options options;
    std::string error;
    // The whole command line is parsed first, so a bad option gives exit code 2 even beside
    // --help. Failures after parsing give 1.
    if (!tmbspeak::ParseOptions(arguments, options, error)) {
        std::fprintf(stderr, "tmbspeak: %s\n%s", error.c_str(), tmbspeak::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", tmbspeak::UsageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s", tmbspeak::VersionText().c_str());
        return 0;
    }
    if (options.unload)
        return tmbspeak::Unload(options.vector);
    return RunDriver(options);
}
