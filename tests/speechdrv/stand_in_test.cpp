// The real tmbspeak, called by a program of the suite's library and by
// callers that break the rules.
#include "tests/speechdrv/stand_in.h"
#include "tests/support/child_process.h"
#include "tests/support/raw_socket.h"

#include "platform/resident.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace speechtest {
namespace {

using namespace std::chrono_literals;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The transcript without the presence call.
std::vector<std::string> Calls(const StandIn& standIn) {
    std::vector<std::string> calls;
    for (auto& line : standIn.Transcript())
        if (line != "16 17")
            calls.push_back(line);
    return calls;
}

// An interrupt frame of function 1Ah with the given bytes at ES:BX.
std::string TextFrame(const std::string& bytes, std::size_t claimedLength = 0) {
    std::size_t length = claimedLength ? claimedLength : 10 + bytes.size();
    std::string frame = {0x54, 0x02, static_cast<char>(length & 0xFF),
                         static_cast<char>(length >> 8)};
    frame += std::string("\x00\x1A\x00\x00\x00\x00\x00\x03\x00\x00", 10);
    return frame + bytes;
}

using StandInCalls = StandInTest;

TEST_F(StandInCalls, AProgramFindsItAndItsMessagesAreInTheTranscriptInOrder) {
    StandIn standIn(RuntimeDir(), 0x63, dir_.path());
    ASSERT_TRUE(standIn.Running());
    auto run = RunClient({"REPORT OF THE FILE <STANDARD.PFL>", "d\x82j\x85", "A", "/cut", ""});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "driver at 63h")) << run.out;
    EXPECT_EQ(standIn.Transcript(),
              (std::vector<std::string>{"16 17", "1A 00 REPORT OF THE FILE <STANDARD.PFL>",
                                        "1A 00 d\xC3\xA9j\xC3\xA0", "00 00 A", "03 00", "1A 00 "}));
}

TEST_F(StandInCalls, OfTwoStandInsOnlyTheLowerIsCalled) {
    StandIn high(RuntimeDir(), 0x65, dir_.path());
    StandIn low(RuntimeDir(), 0x62, dir_.path());
    ASSERT_TRUE(high.Running() && low.Running());
    auto run = RunClient({"HELLO"});
    EXPECT_TRUE(Contains(run.out, "driver at 62h")) << run.out;
    EXPECT_EQ(low.Transcript(), (std::vector<std::string>{"16 17", "1A 00 HELLO"}));
    EXPECT_TRUE(high.Transcript().empty());
}

TEST_F(StandInCalls, ACutOffInTheMiddleOfALongQueueDropsTheRest) {
    // At 20 words a minute the first line takes far longer than the calls
    // after it, however busy the machine.
    StandIn standIn(RuntimeDir(), 0x60, dir_.path(), {"--engine", "none", "--rate", "20"});
    ASSERT_TRUE(standIn.Running());
    std::vector<std::string> arguments;
    for (int line = 1; line <= 12; ++line)
        arguments.push_back("LINE " + std::to_string(line) +
                            " OF A PAGE THAT TAKES A WHILE TO SAY");
    arguments.push_back("/cut");
    arguments.push_back("ANSWER");
    auto run = RunClient(arguments);
    ASSERT_TRUE(Contains(run.out, "driver at 60h")) << run.out;
    ASSERT_TRUE(standIn.WaitForSpoken("spoken ANSWER"));
    // The first line may or may not have been begun when the cut-off came
    // (a busy machine); nothing after it ever is, and the answer is spoken.
    std::vector<std::string> spoken = standIn.Spoken();
    const std::vector<std::string> cutAndAnswer{"cut off", "spoken ANSWER"};
    if (spoken.size() == 3u)
        EXPECT_EQ(spoken.front(), "spoken LINE 1 OF A PAGE THAT TAKES A WHILE TO SAY");
    else
        EXPECT_EQ(spoken.size(), 2u);
    ASSERT_GE(spoken.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(spoken.end() - 2, spoken.end()), cutAndAnswer);
    EXPECT_EQ(Calls(standIn).size(), 14u); // every call is in the transcript
}

TEST_F(StandInCalls, AKilledStandInLeavesTheNextProgramSilent) {
    StandIn standIn(RuntimeDir(), 0x61, dir_.path());
    ASSERT_TRUE(standIn.Running());
    standIn.Kill(SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(RuntimeDir() / "int61")); // stale
    auto start = std::chrono::steady_clock::now();
    auto run = RunClient({"HELLO"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.out, "HELLO"));
    EXPECT_TRUE(Contains(run.out, "no driver")) << run.out;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    // The next start takes the stale socket over.
    StandIn again(RuntimeDir(), 0x61, dir_.path());
    ASSERT_TRUE(again.Running());
    EXPECT_TRUE(Contains(RunClient({"BACK"}).out, "driver at 61h"));
    EXPECT_EQ(Calls(again), (std::vector<std::string>{"1A 00 BACK"}));
}

TEST_F(StandInCalls, BadCallersAreDroppedAndEveryoneElseIsServed) {
    StandIn standIn(RuntimeDir(), 0x64, dir_.path());
    ASSERT_TRUE(standIn.Running());
    std::filesystem::path socket = RuntimeDir() / "int64";
    struct Case {
        const char* what;
        std::string bytes;
        bool closes; // the stand-in ends the connection
    };
    const Case cases[] = {
        {"no NUL within 256 bytes", TextFrame(std::string(257, 'x')), false},
        {"oversized frame", TextFrame(std::string(300, 'x'), 310), true},
        {"half a call, then gone", TextFrame("ABC").substr(0, 9), true},
    };
    for (const Case& c : cases) {
        int fd = testsupport::RawConnect(socket);
        ASSERT_GE(fd, 0);
        ::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL);
        if (c.closes) {
            if (std::string(c.what).find("gone") == std::string::npos) {
                char byte;
                EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << c.what;
            }
        } else {
            char reply[14];
            EXPECT_EQ(::recv(fd, reply, sizeof reply, MSG_WAITALL), 14) << c.what;
        }
        ::close(fd);
    }
    // A flood from one caller while a program runs.
    std::thread flood([&] {
        int fd = testsupport::RawConnect(socket);
        std::string frames;
        for (int i = 0; i < 2000; ++i)
            frames += TextFrame(std::string("FLOOD") + '\0');
        ::send(fd, frames.data(), frames.size(), MSG_NOSIGNAL);
        ::close(fd);
    });
    auto run = RunClient({"STILL HERE"});
    flood.join();
    EXPECT_TRUE(Contains(run.out, "driver at 64h")) << run.out;
    auto calls = Calls(standIn);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "1A 00 STILL HERE"), calls.end());
    // The text without its NUL is dropped, and in the transcript as it came.
    const std::string dropped = "1A 00 " + std::string(257, 'x') + "\\cut";
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), dropped);
    for (const auto& call : calls)
        EXPECT_TRUE(call == "1A 00 STILL HERE" || call == "1A 00 FLOOD" || call == dropped) << call;
    EXPECT_TRUE(standIn.Running());
    EXPECT_EQ(standIn.Terminate(), 0); // ends cleanly
}

// A peek at offset 2 of the handler, and the size of its reply.
const std::string peekFrame("\x54\x01\x02\x00\x02\x00", 6);
constexpr std::size_t peekReplyBytes = 6;

constexpr auto frameTimeLimit = platform::residentFrameTimeLimit;
constexpr auto stallTime = platform::residentStallTime;

// True when a read would not wait: a reply or the end of the connection.
bool ReadableNow(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1;
}

bool Peeks(int fd) {
    char reply[peekReplyBytes];
    return ::send(fd, peekFrame.data(), peekFrame.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(peekFrame.size()) &&
           ::recv(fd, reply, sizeof reply, MSG_WAITALL) == static_cast<ssize_t>(sizeof reply);
}

TEST_F(StandInCalls, SixtyFourIdleConnectionsDoNotSilenceAProgram) {
    StandIn standIn(RuntimeDir(), 0x62, dir_.path());
    ASSERT_TRUE(standIn.Running());
    const std::filesystem::path socket = RuntimeDir() / "int62";
    for (bool firstAFrame : {false, true}) {
        SCOPED_TRACE(firstAFrame ? "idle after a frame" : "never a frame");
        std::vector<int> idle;
        for (int i = 0; i < 64; ++i) {
            idle.push_back(testsupport::RawConnect(socket));
            ASSERT_GE(idle.back(), 0);
            if (firstAFrame) {
                ASSERT_TRUE(Peeks(idle.back()));
            }
        }
        // Every slot is taken: a 65th connection is served in the place of
        // the one idle longest.
        int late = testsupport::RawConnect(socket);
        ASSERT_GE(late, 0);
        EXPECT_TRUE(Peeks(late));
        EXPECT_TRUE(testsupport::ClosedByPeer(idle.front()));
        const std::string text = firstAFrame ? "HEARD AGAIN" : "STILL HEARD";
        auto run = RunClient({text});
        EXPECT_TRUE(Contains(run.out, "driver at 62h")) << run.out;
        auto calls = Calls(standIn);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "1A 00 " + text), calls.end());
        for (int fd : idle)
            ::close(fd);
        ::close(late);
    }
}

TEST_F(StandInCalls, AConnectionLateWithAFrameIsClosedAndAnIdleOneKept) {
    HandClock clock(dir_ / "clock");
    StandIn standIn(RuntimeDir(), 0x63, dir_.path(), clock);
    ASSERT_TRUE(standIn.Running());
    const std::filesystem::path socket = RuntimeDir() / "int63";
    int silent = testsupport::RawConnect(socket);
    int half = testsupport::RawConnect(socket);
    int framed = testsupport::RawConnect(socket);
    int halfAfterAFrame = testsupport::RawConnect(socket);
    ASSERT_TRUE(silent >= 0 && half >= 0 && framed >= 0 && halfAfterAFrame >= 0);
    ::send(half, peekFrame.data(), 3, MSG_NOSIGNAL);
    ASSERT_TRUE(Peeks(framed));
    ASSERT_TRUE(Peeks(halfAfterAFrame));
    ::send(halfAfterAFrame, peekFrame.data(), 3, MSG_NOSIGNAL);
    // Answered after the half frames were sent: they have been read.
    ASSERT_TRUE(Peeks(framed));
    clock.Advance(frameTimeLimit - 1ms);
    ASSERT_TRUE(Peeks(framed)); // the stand-in has seen that time
    EXPECT_FALSE(ReadableNow(silent));
    EXPECT_FALSE(ReadableNow(half));
    clock.Advance(2ms);
    // The stand-in closes the three at once (a read waits 10 s).
    EXPECT_TRUE(testsupport::ClosedByPeer(silent));
    EXPECT_TRUE(testsupport::ClosedByPeer(half));
    EXPECT_TRUE(testsupport::ClosedByPeer(halfAfterAFrame));
    // The one idle between frames all that time is served still.
    EXPECT_TRUE(Peeks(framed));
    for (int fd : {silent, half, framed, halfAfterAFrame})
        ::close(fd);
}

// 64 connections made in order (the first is the oldest), each closed at the
// end.
struct Connections {
    explicit Connections(const std::filesystem::path& socket, std::size_t count = 64) {
        for (std::size_t i = 0; i < count; ++i)
            fds.push_back(testsupport::RawConnect(socket));
    }
    ~Connections() {
        for (int fd : fds)
            ::close(fd);
    }
    bool AllMade() const { return std::find(fds.begin(), fds.end(), -1) == fds.end(); }
    std::vector<int> fds;
};

// A stand-in on a clock of the test's, every place it keeps taken by
// connections made in order (the first is the oldest).
class StandInPlaces : public StandInTest {
  protected:
    void SetUp() override {
        standIn_ = std::make_unique<StandIn>(RuntimeDir(), 0x61, dir_.path(), clock_);
        ASSERT_TRUE(standIn_->Running());
        held_ = std::make_unique<Connections>(RuntimeDir() / "int61");
        ASSERT_TRUE(held_->AllMade());
    }
    int Held(std::size_t i) const { return held_->fds[i]; }
    void EachHasAFrame() const {
        for (int fd : held_->fds)
            ASSERT_TRUE(Peeks(fd));
    }
    // Every one quiet from now on, unless it sends again.
    void LetAllBeQuiet() { clock_.Advance(2 * stallTime); }
    // A 65th caller, served at once; some place is given up for it.
    void NewCallerServed() {
        int late = testsupport::RawConnect(RuntimeDir() / "int61");
        ASSERT_GE(late, 0);
        held_->fds.push_back(late);
        EXPECT_TRUE(Peeks(late));
    }
    HandClock clock_{dir_ / "clock"};
    std::unique_ptr<StandIn> standIn_;
    std::unique_ptr<Connections> held_;
};

TEST_F(StandInPlaces, AConnectionInTheMiddleOfAFrameIsNotTakenForIdle) {
    ASSERT_TRUE(Peeks(Held(63))); // all are taken
    LetAllBeQuiet();
    int oldest = Held(0);
    ::send(oldest, peekFrame.data(), 3, MSG_NOSIGNAL); // and goes on sending
    ASSERT_TRUE(Peeks(Held(63)));                      // answered after the half frame was read
    NewCallerServed();
    // The place given up is the second's, the oldest quiet one.
    EXPECT_TRUE(testsupport::ClosedByPeer(Held(1)));
    ::send(oldest, peekFrame.data() + 3, peekFrame.size() - 3, MSG_NOSIGNAL);
    char reply[peekReplyBytes];
    EXPECT_EQ(::recv(oldest, reply, sizeof reply, MSG_WAITALL),
              static_cast<ssize_t>(peekReplyBytes));
}

TEST_F(StandInPlaces, AHalfFrameThatStalledGivesItsPlaceUpFirst) {
    EachHasAFrame();
    int stalled = Held(63); // the last to have had a whole frame
    ::send(stalled, peekFrame.data(), 3, MSG_NOSIGNAL);
    ASSERT_TRUE(Peeks(Held(0))); // answered after the half frame was read
    LetAllBeQuiet();
    NewCallerServed();
    EXPECT_TRUE(testsupport::ClosedByPeer(stalled));
    EXPECT_TRUE(Peeks(Held(1))); // idle longest, but whole
}

TEST_F(StandInPlaces, IdleTimeCountsFromTheLastWholeFrame) {
    EachHasAFrame();
    ASSERT_TRUE(Peeks(Held(0))); // the first calls again
    LetAllBeQuiet();
    NewCallerServed();
    EXPECT_TRUE(testsupport::ClosedByPeer(Held(1)));
    EXPECT_TRUE(Peeks(Held(0)));
}

TEST_F(StandInCalls, SixtyFourHalfFramesDoNotKeepANewCallerOut) {
    StandIn standIn(RuntimeDir(), 0x65, dir_.path());
    ASSERT_TRUE(standIn.Running());
    const std::filesystem::path socket = RuntimeDir() / "int65";
    Connections held(socket);
    ASSERT_TRUE(held.AllMade());
    for (int fd : held.fds)
        ::send(fd, peekFrame.data(), 3, MSG_NOSIGNAL);
    auto start = std::chrono::steady_clock::now();
    auto run = RunClient({"LET IN"});
    // Heard at once, far within the frame limit that would free a place
    // (generous: the machine may be busy).
    EXPECT_LT(std::chrono::steady_clock::now() - start, frameTimeLimit * 3 / 4);
    EXPECT_TRUE(Contains(run.out, "driver at 65h")) << run.out;
    EXPECT_EQ(Calls(standIn), (std::vector<std::string>{"1A 00 LET IN"}));
}

TEST_F(StandInCalls, TwoHundredProgramsCallingAtOnceAreAllHeard) {
    StandIn standIn(RuntimeDir(), 0x66, dir_.path());
    ASSERT_TRUE(standIn.Running());
    constexpr int programs = 200, calls = 50;
    std::vector<pid_t> running;
    for (int p = 0; p < programs; ++p) {
        std::vector<std::string> arguments{SpeechClient().string()};
        for (int c = 0; c < calls; ++c)
            arguments.push_back("PROGRAM " + std::to_string(p) + " CALL " + std::to_string(c));
        testsupport::ChildOptions options;
        options.env = Env();
        options.io = testsupport::ChildOptions::Io::quiet;
        options.dieWithTest = true;
        running.push_back(testsupport::StartChild(arguments, options).pid);
    }
    for (pid_t pid : running)
        EXPECT_EQ(testsupport::WaitForChild(pid), 0);
    std::vector<std::string> expected, heard;
    for (int p = 0; p < programs; ++p)
        for (int c = 0; c < calls; ++c)
            expected.push_back("1A 00 PROGRAM " + std::to_string(p) + " CALL " + std::to_string(c));
    std::size_t presenceCalls = 0;
    for (const auto& line : standIn.Transcript()) {
        if (line == "16 17")
            ++presenceCalls;
        else
            heard.push_back(line);
    }
    EXPECT_EQ(presenceCalls, static_cast<std::size_t>(programs)); // every one found it
    std::sort(expected.begin(), expected.end());
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected); // each call once
}

using StandInSetUp = StandInTest;

TEST_F(StandInSetUp, TakesTheFirstFreeVectorAndRefusesATakenOne) {
    StandIn first(RuntimeDir(), 0x60, dir_.path());
    ASSERT_TRUE(first.Running());
    auto taken = RunTmbspeak({"--foreground", "--engine", "none", "--int", "60"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(Contains(taken.err, "interrupt 60h is taken")) << taken.err;
    EXPECT_TRUE(Contains(taken.err, "tmbspeak --unload --int 60 removes it")) << taken.err;

    auto detached = RunTmbspeak({"--engine", "none", "--transcript", (dir_ / "d.txt").string()});
    // A detached stand-in outlives the test unless it is unloaded.
    struct UnloadAtEnd {
        testsupport::RunOptions options;
        ~UnloadAtEnd() { testsupport::RunBinary(Tmbspeak(), {"--unload", "--int", "61"}, options); }
    } unloadAtEnd{{dir_.path(), "", Env()}};
    EXPECT_EQ(detached.exitCode, 0) << detached.err;
    EXPECT_TRUE(Contains(detached.out, "installed at interrupt 61h")) << detached.out;
    struct stat info {};
    ASSERT_EQ(::lstat((RuntimeDir() / "int61").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(RuntimeDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    first.Kill(SIGTERM); // a clean end removes its socket
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir() / "int60"));
    EXPECT_TRUE(Contains(RunClient({"HI"}).out, "driver at 61h"));
    EXPECT_EQ(testsupport::SplitLines(testsupport::ReadBytes(dir_ / "d.txt")),
              (std::vector<std::string>{"16 17", "1A 00 HI"}));

    auto unload = RunTmbspeak({"--unload"});
    EXPECT_EQ(unload.exitCode, 0) << unload.err;
    EXPECT_TRUE(Contains(unload.out, "unloaded from interrupt 61h")) << unload.out;
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir() / "int61"));
    EXPECT_TRUE(Contains(RunClient({"HI"}).out, "no driver"));
    EXPECT_EQ(RunTmbspeak({"--unload", "--int", "61"}).exitCode, 1);
}

TEST_F(StandInSetUp, ARuntimeDirectoryOpenToOthersOrALinkIsRefusedByAll) {
    StandIn standIn(RuntimeDir(), 0x60, dir_.path());
    ASSERT_TRUE(standIn.Running());
    ASSERT_TRUE(Contains(RunClient({"HEARD"}).out, "driver at 60h"));
    std::filesystem::create_directory_symlink(RuntimeDir(), dir_ / "link");
    const std::map<std::string, std::string> throughLink = {
        {"TIMBRALE_RUNTIME_DIR", (dir_ / "link").string()}};
    struct Case {
        const char* what;
        bool openToOthers; // else the setting names the link
        const char* problem;
    };
    const Case cases[] = {
        {"open to others", true, "is open to other users (mode 0755)"},
        {"a link", false, "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(RuntimeDir().c_str(), c.openToOthers ? 0755 : 0700);
        const auto& env = c.openToOthers ? Env() : throughLink;
        // The programs run silently.
        auto client = testsupport::RunBinary(SpeechClient(), {"UNHEARD"}, {dir_.path(), "", env});
        EXPECT_EQ(client.exitCode, 0);
        EXPECT_TRUE(Contains(client.out, "UNHEARD"));
        EXPECT_TRUE(Contains(client.out, "no driver")) << client.out;
        EXPECT_EQ(client.err, "");
        // The stand-in says why, installing and unloading alike.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--foreground", "--engine", "none", "--int", "61"},
              std::vector<std::string>{"--unload"}}) {
            auto run = testsupport::RunBinary(Tmbspeak(), arguments, {dir_.path(), "", env});
            EXPECT_EQ(run.exitCode, 1) << arguments[0];
            EXPECT_TRUE(Contains(run.err, "the runtime directory cannot be used")) << run.err;
            EXPECT_TRUE(Contains(run.err, c.problem)) << run.err;
        }
    }
    EXPECT_EQ(Calls(standIn), (std::vector<std::string>{"1A 00 HEARD"}));
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir() / "int61"));
}

TEST_F(StandInSetUp, AStoppedStandInIsToldAlikeWhenInstallingAndUnloading) {
    StandIn standIn(RuntimeDir(), 0x60, dir_.path());
    ASSERT_TRUE(standIn.Running());
    standIn.Stop();
    const std::string pid = std::to_string(standIn.Pid());
    const std::string told = "tmbspeak: interrupt 60h is held by a program that does not answer "
                             "(stopped or hung, process " +
                             pid + "): kill -CONT " + pid + " lets it go on, kill " + pid +
                             " ends it\n";
    const std::vector<std::string> tries[] = {
        {"--foreground", "--engine", "none", "--int", "60"},
        {"--unload", "--int", "60"},
        {"--unload"},
    };
    for (const auto& arguments : tries) {
        auto run = RunTmbspeak(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments[0];
        EXPECT_EQ(run.err, told) << arguments[0];
    }
    // Let go on, it answers again and is unloaded.
    standIn.Resume();
    auto unload = RunTmbspeak({"--unload"});
    EXPECT_EQ(unload.exitCode, 0) << unload.err;
    EXPECT_TRUE(Contains(unload.out, "unloaded from interrupt 60h")) << unload.out;
    EXPECT_EQ(standIn.Wait(), 0);
}

TEST_F(StandInSetUp, WrongOptionsAreRefusedWithTheUsage) {
    const std::vector<std::string> wrong[] = {
        {"--int", "70"},    {"--int", "5F"},      {"--int"},   {"--engine", "festival"},
        {"--rate", "fast"}, {"--audio", "pulse"}, {"--bogus"}, {"--foreground=yes"},
    };
    for (const auto& arguments : wrong) {
        auto run = RunTmbspeak(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0];
        EXPECT_TRUE(Contains(run.err, "usage: tmbspeak")) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(RuntimeDir() / "int60"));
}

TEST_F(StandInSetUp, EspeakWithANullSinkSpeaksAndKeepsTheTranscript) {
    StandIn standIn(RuntimeDir(), 0x66, dir_.path(), {"--engine", "espeak", "--audio", "null"});
    ASSERT_TRUE(standIn.Running());
    auto run = RunClient({"BONJOUR", ","});
    EXPECT_TRUE(Contains(run.out, "driver at 66h")) << run.out;
    EXPECT_EQ(Calls(standIn), (std::vector<std::string>{"1A 00 BONJOUR", "00 00 ,"}));
    EXPECT_TRUE(standIn.WaitForSpoken("spoken comma"));
}

} // namespace
} // namespace speechtest
