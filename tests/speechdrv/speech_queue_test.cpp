// The queue between the calls and the engine, the audio thread's cut-off,
// and (when it is built in) espeak writing to a null sink.
#include "speechdrv/audio_output.h"
#include "speechdrv/engine.h"
#include "speechdrv/speech_queue.h"
#include "tests/speechdrv/recording_engine.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <thread>

namespace speechtest {
namespace {

using namespace std::chrono_literals;

template <typename Condition> bool WaitUntil(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(SpeechQueue, SpeaksInOrderAndACutOffDropsTheRestOfTheQueue) {
    testsupport::TempDir dir;
    tmbspeak::LineFile spoken;
    std::string error;
    ASSERT_TRUE(spoken.Open((dir / "spoken.txt").string(), error));
    Recording recording;
    tmbspeak::SpeechQueue queue(
        [&](tmbspeak::CutSignal& cut) {
            return std::make_unique<RecordingEngine>(recording, cut, 10s);
        },
        spoken);
    queue.Start({});
    for (const char* text : {"one", "two", "three", "four"})
        queue.Say(text);
    ASSERT_TRUE(WaitUntil([&] { return recording.Spoken().size() == 1; }));
    queue.CutOff(); // "one" is being spoken, the others wait
    queue.Say("five");
    queue.Say("six");
    ASSERT_TRUE(WaitUntil([&] { return recording.Spoken().size() == 2; }));
    EXPECT_EQ(recording.Spoken(), (std::vector<std::string>{"one", "five"}));
    EXPECT_EQ(recording.afterCutOffs, 1);
    queue.Stop();
    EXPECT_EQ(testsupport::SplitLines(testsupport::ReadBytes(dir / "spoken.txt")),
              (std::vector<std::string>{"spoken one", "cut off", "spoken five"}));
}

TEST(SpeechQueue, AFloodIsBoundedAndTheQueueGoesOn) {
    tmbspeak::LineFile noLog;
    Recording recording;
    tmbspeak::SpeechQueue queue(
        [&](tmbspeak::CutSignal& cut) {
            return std::make_unique<RecordingEngine>(recording, cut, 10s);
        },
        noLog);
    queue.Start({});
    for (std::size_t i = 0; i < tmbspeak::maxQueuedUtterances + 100; ++i)
        queue.Say("x");
    ASSERT_TRUE(WaitUntil([&] { return recording.Spoken().size() == 1; }));
    queue.CutOff();
    queue.Say("after");
    ASSERT_TRUE(WaitUntil([&] {
        auto spoken = recording.Spoken();
        return !spoken.empty() && spoken.back() == "after";
    }));
    EXPECT_EQ(recording.Spoken().size(), 2u);
}

// The engine speaks its first text while the queue fills to its bound
// behind it: a cut-off empties the queue, so the next text has room and is
// the next one spoken. The engine here takes its time over the first text
// whatever the cut-off (its own signal never moves), so that nothing but the
// cut-off can have made room in the queue.
TEST(SpeechQueue, ACutOffEmptiesAFullQueue) {
    tmbspeak::LineFile noLog;
    Recording recording;
    tmbspeak::CutSignal deaf;
    tmbspeak::SpeechQueue queue(
        [&](tmbspeak::CutSignal&) {
            return std::make_unique<RecordingEngine>(recording, deaf, 2s);
        },
        noLog);
    queue.Start({});
    queue.Say("first");
    ASSERT_TRUE(WaitUntil([&] { return recording.Spoken().size() == 1; }));
    for (std::size_t i = 0; i < tmbspeak::maxQueuedUtterances; ++i)
        queue.Say("x");
    queue.CutOff();
    queue.Say("after");
    ASSERT_TRUE(WaitUntil([&] { return recording.Spoken().size() == 2; }));
    EXPECT_EQ(recording.Spoken(), (std::vector<std::string>{"first", "after"}));
}

// What a sink was handed, and how often it dropped the device.
struct Played {
    std::mutex mutex;
    std::vector<std::int16_t> samples;
    int drops = 0;
    std::vector<std::int16_t> Samples() {
        std::lock_guard lock(mutex);
        return samples;
    }
};

class RecordingSink : public tmbspeak::AudioSink {
  public:
    explicit RecordingSink(Played& played) : played_(played) {}
    tmbspeak::WriteStatus Write(const std::int16_t* samples, std::size_t count, int) override {
        {
            std::lock_guard lock(played_.mutex);
            played_.samples.insert(played_.samples.end(), samples, samples + count);
        }
        std::this_thread::sleep_for(2ms);
        return tmbspeak::WriteStatus::done;
    }
    void Drop() override {
        std::lock_guard lock(played_.mutex);
        ++played_.drops;
    }

  private:
    Played& played_;
};

TEST(AudioOutput, ACutOffDropsTheDeviceAndNothingOldIsPlayedAfterIt) {
    Played played;
    tmbspeak::CutSignal cut;
    {
        tmbspeak::AudioOutput audio(std::make_unique<RecordingSink>(played), 8000, cut, nullptr);
        std::uint64_t old = cut.Current();
        // Synthesis of the old text runs ahead and then waits for the audio.
        std::thread synthesis([&] {
            std::vector<std::int16_t> samples(8000, 1);
            EXPECT_FALSE(audio.Push(samples.data(), samples.size(), old));
        });
        // The old text is playing once the sink has its first samples; most
        // of it is still to be pushed, behind the lead.
        EXPECT_TRUE(WaitUntil([&] {
            auto all = played.Samples();
            return std::count(all.begin(), all.end(), std::int16_t{1}) > 0;
        }));
        std::uint64_t fresh = cut.Advance();
        audio.CutOff();
        synthesis.join();
        std::vector<std::int16_t> samples(100, 2);
        EXPECT_TRUE(audio.Push(samples.data(), samples.size(), fresh));
        audio.EndOfUtterance();
        // The new text goes out in 10 ms buffers: wait for all of it.
        ASSERT_TRUE(WaitUntil([&] {
            auto all = played.Samples();
            return std::count(all.begin(), all.end(), std::int16_t{2}) >= 100;
        }));
    }
    EXPECT_EQ(played.drops, 1);
    auto all = played.Samples();
    auto firstNew = std::find(all.begin(), all.end(), 2);
    ASSERT_NE(firstNew, all.end());
    EXPECT_LT(firstNew - all.begin(), 8000); // the old text did not play out
    EXPECT_TRUE(std::all_of(firstNew, all.end(), [](std::int16_t s) { return s == 2; }));
    EXPECT_EQ(all.end() - firstNew, 100);
}

#if TMBSPEAK_HAVE_ESPEAK
TEST(EspeakEngine, SpeaksIntoANullSinkAndStopsAtACutOff) {
    tmbspeak::EngineSettings settings;
    settings.kind = tmbspeak::EngineKind::espeak;
    settings.audio = tmbspeak::AudioKind::null;
    tmbspeak::CutSignal cut;
    tmbspeak::HandoffProbe probe;
    std::string warning;
    auto engine = tmbspeak::MakeEngine(settings, cut, &probe, warning);
    if (!warning.empty())
        GTEST_SKIP() << warning;

    std::uint64_t first = cut.Current();
    std::thread speaking([&] {
        engine->Speak("This is a long sentence that takes a good few seconds to say aloud, "
                      "and it goes on and on.",
                      first);
    });
    ASSERT_TRUE(WaitUntil([&] {
        auto events = probe.Take();
        return std::any_of(events.begin(), events.end(), [](const auto& event) {
            return event.kind == tmbspeak::HandoffProbe::Kind::handoff;
        });
    }));
    auto cutAt = std::chrono::steady_clock::now();
    std::uint64_t second = cut.Advance();
    engine->CutOff();
    speaking.join(); // synthesis stopped
    EXPECT_LT(std::chrono::steady_clock::now() - cutAt, 2s);
    bool cutSeen = false;
    for (const auto& event : probe.Take()) {
        cutSeen = cutSeen || event.kind == tmbspeak::HandoffProbe::Kind::cutOff;
        EXPECT_FALSE(cutSeen && event.kind == tmbspeak::HandoffProbe::Kind::handoff &&
                     event.generation == first);
    }
    EXPECT_TRUE(cutSeen);

    engine->Speak("New text.", second);
    auto handoffs = probe.Take();
    ASSERT_TRUE(WaitUntil([&] {
        auto more = probe.Take();
        handoffs.insert(handoffs.end(), more.begin(), more.end());
        return std::any_of(handoffs.begin(), handoffs.end(), [](const auto& event) {
            return event.kind == tmbspeak::HandoffProbe::Kind::handoff;
        });
    }));
    for (const auto& event : handoffs) {
        if (event.kind == tmbspeak::HandoffProbe::Kind::handoff) {
            EXPECT_EQ(event.generation, second);
        }
    }
}
#endif

} // namespace
} // namespace speechtest
