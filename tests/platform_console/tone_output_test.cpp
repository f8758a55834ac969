// The speaker's tone in a real terminal: the demo's tone of 440 Hz for 5 ms
// goes to ALSA's default device, here a file device of the test's own (its
// configuration in ALSA_CONFIG_PATH), or, where no device opens, to the
// terminal's bell. Skipped where tmux is not installed or the build has no
// sound support.
#include "tests/support/eventually.h"
#include "tests/support/run_binary.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lengths of the runs of equal samples of a mono 16-bit recording, and
// whether every sample is +level or -level, starting with +level.
struct Wave {
    bool square = true;
    std::vector<std::size_t> runs;
};

Wave ReadWave(const std::string& bytes, std::int16_t level) {
    Wave wave;
    std::int16_t last = 0;
    for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) {
        std::int16_t sample;
        std::memcpy(&sample, bytes.data() + at, 2);
        if ((sample != level && sample != -level) || (at == 0 && sample != level))
            wave.square = false;
        if (at == 0 || sample != last)
            wave.runs.push_back(0);
        ++wave.runs.back();
        last = sample;
    }
    return wave;
}

struct ToneCase {
    const char* name;
    const char* alsaConfig; // ALSA's whole configuration; @DIR@ the test's
    bool heard;             // the file device has the tone; else the bell rang
};

const ToneCase toneCases[] = {
    {"a file device",
     "pcm.!default {\n type file\n slave.pcm \"null\"\n"
     " file \"@DIR@/tone.raw\"\n format \"raw\"\n}\npcm.null { type null }\n",
     true},
    {"no device", "", false},
};

TEST(ToneOutput, TheToneGoesToTheSoundCardOrElseTheBellRings) {
#if !TIMBRALE_TEST_HAVE_ALSA
    GTEST_SKIP() << "this build has no sound support";
#endif
    if (!testsupport::HaveTmux())
        GTEST_SKIP() << "tmux is not installed";
    for (const ToneCase& c : toneCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        std::string config = c.alsaConfig;
        for (auto at = config.find("@DIR@"); at != std::string::npos; at = config.find("@DIR@"))
            config.replace(at, 5, dir.path().string());
        testsupport::WriteBytes(dir / "asound.conf", config);
        const fs::path done = dir / "done";
        testsupport::TmuxPane pane(
            dir.path(),
            "ALSA_CONFIG_PATH=" + testsupport::ShellQuote((dir / "asound.conf").string()) + " " +
                testsupport::ShellQuote(testsupport::Program("console_demo").string()) +
                " tone; echo $? > " + testsupport::ShellQuote(done.string()) + "; sleep 20");
        ASSERT_TRUE(testsupport::Eventually(
            [&] { return fs::exists(done) && !testsupport::ReadBytes(done).empty(); },
            std::chrono::seconds(10)))
            << pane.Capture();
        EXPECT_EQ(testsupport::ReadBytes(done), "0\n");
        std::string bell = pane.Run("display -p '#{window_bell_flag}'");
        EXPECT_EQ(bell, c.heard ? "0\n" : "1\n");
        if (!c.heard) {
            EXPECT_FALSE(fs::exists(dir / "tone.raw"));
            continue;
        }
        // 5 ms at 48 kHz, a half period of 48000 / 880 = 54.5 samples.
        const Wave wave = ReadWave(testsupport::ReadBytes(dir / "tone.raw"), 6000);
        EXPECT_TRUE(wave.square);
        std::size_t frames = 0;
        for (std::size_t i = 0; i < wave.runs.size(); ++i) {
            frames += wave.runs[i];
            if (i + 1 < wave.runs.size()) {
                EXPECT_TRUE(wave.runs[i] == 54 || wave.runs[i] == 55) << wave.runs[i];
            }
        }
        EXPECT_EQ(frames, 240u);
        EXPECT_EQ(wave.runs.size(), 5u);
    }
}

// A run that sounds no tone never maps the sound card's library, nor what it
// brings: the installer told at once that it is in the wrong place.
TEST(ToneOutput, ARunWithoutAToneMapsNoSoundLibrary) {
    testsupport::RunOptions options;
    options.env["LD_DEBUG"] = "libs";
    auto run = testsupport::RunBinary(testsupport::Program("tmbinstall"), {}, options);
    ASSERT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("libasound.so"), std::string::npos) << run.err;
}

} // namespace
