// tmbspeak --engine speechd started before the user's speech-dispatcher: it
// says once that speech is silent, logs nothing as spoken while no daemon is
// there, and speaks once the daemon has come up.
#include "tests/speechdrv/captured_errors.h"
#include "tests/speechdrv/private_speechd.h"
#include "tests/speechdrv/stand_in.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace speechtest {
namespace {

using namespace std::chrono_literals;

constexpr int silenceLimit = 1000;

TEST_F(StandInTest, ASpeechDispatcherThatComesUpLaterIsHeard) {
    if (RunTmbspeak({"--version"}).out.find(" speechd") == std::string::npos)
        GTEST_SKIP() << "this tmbspeak was built without libspeechd";
    auto speechdDir = dir_ / "speechd";
    std::string address = "unix_socket:" + (speechdDir / "run/speechd.sock").string();
    auto errors = dir_ / "errors.txt";
    std::unique_ptr<StandIn> standIn;
    {
        CapturedErrors captured(errors);
        // No daemon there, and none that libspeechd could start itself (it
        // would otherwise spawn one at that address).
        ::setenv("SPEECHD_ADDRESS", address.c_str(), 1);
        ::setenv("SPEECHD_CMD", "/bin/false", 1);
        standIn = std::make_unique<StandIn>(RuntimeDir(), 0x60, dir_.path(),
                                            std::vector<std::string>{"--engine", "speechd"});
        ::unsetenv("SPEECHD_ADDRESS");
        ::unsetenv("SPEECHD_CMD");
    }
    ASSERT_TRUE(standIn->Running());
    ASSERT_EQ(RunClient({"UNHEARD"}).exitCode, 0);

    PrivateSpeechd speechd(speechdDir);
    if (!speechd.Running())
        GTEST_SKIP() << "no speech-dispatcher can run here: " << speechd.Why();
    ASSERT_EQ(speechd.Address(), address);
    // The daemon is tried again at a new text, at most once a second: texts
    // come until one is handed on.
    auto hasSpoken = [&](const std::string& line) {
        auto spoken = standIn->Spoken();
        return std::find(spoken.begin(), spoken.end(), line) != spoken.end();
    };
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!hasSpoken("spoken HEARD") && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(RunClient({"HEARD"}).exitCode, 0);
        PlayUntil(
            speechd, [&] { return hasSpoken("spoken HEARD"); }, 1s);
    }
    ASSERT_TRUE(hasSpoken("spoken HEARD")) << speechd.Log();
    EXPECT_TRUE(PlayUntil(speechd, [&] { return speechd.Peak() > silenceLimit; }))
        << "no sound from the daemon; its log: " << speechd.Log();
    // Nothing that never reached it is logged as spoken.
    auto spoken = standIn->Spoken();
    EXPECT_TRUE(std::all_of(spoken.begin(), spoken.end(), [](const std::string& line) {
        return line == "spoken HEARD";
    })) << testing::PrintToString(spoken);
    standIn->Terminate();

    // One notice that speech is silent, one that it is back, each a line
    // (libspeechd's reason ends with a line end: no part of the notice is
    // left on a line of its own).
    auto lines = ErrorLines(errors);
    std::vector<std::string> notices;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(notices),
                 [](const std::string& line) { return line.rfind("tmbspeak: ", 0) == 0; });
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind(";", 0) == 0;
    })) << testing::PrintToString(lines);
    ASSERT_EQ(notices.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(notices[0].rfind("tmbspeak: cannot reach speech-dispatcher", 0), 0u) << notices[0];
    EXPECT_NE(notices[0].find("; speech is silent until it is back"), std::string::npos)
        << notices[0];
    EXPECT_EQ(notices[1], "tmbspeak: speech-dispatcher is back; speaking again");
}

} // namespace
} // namespace speechtest
