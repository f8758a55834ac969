// tmbspeak --engine speechd end to end: a program's messages go through the
// stand-in to a speech-dispatcher of the test's own and come out of its
// sound device as samples; a cut-off drops what was queued.
#include "tests/speechdrv/private_speechd.h"
#include "tests/speechdrv/stand_in.h"
#include "tests/support/run_binary.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace speechtest {
namespace {

// Louder than any dither or rounding: a voice peaks far above it.
constexpr int silenceLimit = 1000;

class SpeechdEngine : public StandInTest {
  protected:
    void SetUp() override {
        auto version = RunTmbspeak({"--version"});
        if (version.out.find(" speechd") == std::string::npos)
            GTEST_SKIP() << "this tmbspeak was built without libspeechd";
        speechd_ = std::make_unique<PrivateSpeechd>(dir_ / "speechd");
        if (!speechd_->Running())
            GTEST_SKIP() << "no speech-dispatcher can run here: " << speechd_->Why();
        // The stand-in inherits it: the daemon it speaks to is the test's.
        ::setenv("SPEECHD_ADDRESS", speechd_->Address().c_str(), 1);
        standIn_ = std::make_unique<StandIn>(RuntimeDir(), 0x60, dir_.path(),
                                             std::vector<std::string>{"--engine", "speechd"});
        ::unsetenv("SPEECHD_ADDRESS");
        ASSERT_TRUE(standIn_->Running());
    }
    void TearDown() override {
        if (standIn_)
            standIn_->Terminate();
        standIn_.reset();
        speechd_.reset();
    }
    bool HasSpoken(const std::string& line) const {
        auto spoken = standIn_->Spoken();
        return std::find(spoken.begin(), spoken.end(), line) != spoken.end();
    }
    std::unique_ptr<PrivateSpeechd> speechd_;
    std::unique_ptr<StandIn> standIn_;
};

TEST_F(SpeechdEngine, AProgramsMessagesComeOutAsSound) {
    testsupport::RunOptions options;
    options.workDir = dir_.path();
    options.env = Env();
    auto run = testsupport::RunBinary(testsupport::Program("tmbraprt"), {"NOSUCH"}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The stand-in hands a text on when the one before has ended, so the
    // last message handed on means the ones before it were played.
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return HasSpoken("spoken No profile found."); }))
        << "the daemon never ended the first messages; its log: " << speechd_->Log();
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return speechd_->Peak() > silenceLimit; }))
        << speechd_->Sound().size() << " bytes of sound, all silence; its log: " << speechd_->Log();
    EXPECT_EQ(standIn_->Transcript().front(), "16 17");
}

TEST_F(SpeechdEngine, ACutOffDropsWhatWasQueuedAndTheAnswerIsSpoken) {
    auto line = [](int n) {
        return "LINE " + std::to_string(n) +
               " OF A PAGE THAT TAKES A WHILE TO SAY, WITH MANY WORDS IN IT SO THAT EACH ONE "
               "LASTS SEVERAL SECONDS";
    };
    // The sound of one line, played in full.
    ASSERT_EQ(RunClient({line(0), "MARK"}).exitCode, 0);
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return HasSpoken("spoken MARK"); })) << speechd_->Log();
    std::size_t oneLine = speechd_->Sound().size();
    ASSERT_GT(speechd_->Peak(), silenceLimit);
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return speechd_->ReadSound() == 0; }));

    // A page of twelve lines; the first begins to sound, then the sound card
    // stops taking samples, so the line is still being played at the cut-off.
    std::vector<std::string> page;
    for (int n = 1; n <= 12; ++n)
        page.push_back(line(n));
    ASSERT_EQ(RunClient(page).exitCode, 0);
    std::size_t start = speechd_->Sound().size();
    ASSERT_TRUE(PlayUntil(*speechd_, [&] {
        return speechd_->Sound().size() > start + 8192 && speechd_->Peak(start) > silenceLimit;
    })) << speechd_->Log();
    auto run = RunClient({"/cut", "ANSWER", "LAST"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::size_t atCut = speechd_->Sound().size();
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return HasSpoken("spoken LAST"); })) << speechd_->Log();

    // Only the line in progress reached the daemon; the answer follows it.
    auto spoken = standIn_->Spoken();
    std::vector<std::string> expected = {"spoken " + line(0), "spoken MARK",   "spoken " + line(1),
                                         "cut off",           "spoken ANSWER", "spoken LAST"};
    EXPECT_EQ(spoken, expected);
    // The cut-off reached the daemon as its CANCEL, and the answer sounds.
    EXPECT_TRUE(speechd_->Logged("Cancel received")) << speechd_->Log();
    EXPECT_TRUE(PlayUntil(*speechd_, [&] { return speechd_->Peak(atCut) > silenceLimit; }))
        << "no sound after the cut-off";
    // Whether the daemon also stops the sound of the line in progress at
    // once is its own affair (speech-dispatcher 0.11 does not always: the
    // audio it has been given plays on); the figures are kept with the
    // results.
    RecordProperty("line_bytes", std::to_string(oneLine));
    RecordProperty("bytes_after_cut_off", std::to_string(speechd_->Sound().size() - atCut));
}

TEST_F(SpeechdEngine, ARestartedDaemonIsReachedAgainWithoutLosingTheText) {
    ASSERT_EQ(RunClient({"BEFORE"}).exitCode, 0);
    ASSERT_TRUE(PlayUntil(*speechd_, [&] { return speechd_->Peak() > silenceLimit; }))
        << speechd_->Log();
    // The daemon goes and a new one listens at the same address.
    speechd_.reset();
    speechd_ = std::make_unique<PrivateSpeechd>(dir_ / "speechd");
    ASSERT_TRUE(speechd_->Running()) << speechd_->Why();
    std::string after = "AFTER THE RESTART, A LINE THAT TAKES SEVERAL SECONDS TO SAY ALOUD";
    ASSERT_EQ(RunClient({after, "LAST"}).exitCode, 0);
    // The first text after the restart sounds, and the next one waits for
    // its end as before (the new daemon numbers its messages anew).
    ASSERT_TRUE(PlayUntil(*speechd_, [&] {
        return speechd_->Sound().size() > 8192 && speechd_->Peak() > silenceLimit;
    })) << speechd_->Log();
    EXPECT_FALSE(HasSpoken("spoken LAST")) << "handed on before the line before it ended";
    EXPECT_TRUE(PlayUntil(*speechd_, [&] { return HasSpoken("spoken LAST"); })) << speechd_->Log();
    EXPECT_TRUE(HasSpoken("spoken " + after));
}

} // namespace
} // namespace speechtest
