// The stand-in of tools/timbrale-setup's run and demo (tools/session-standin.sh,
// driven as the script drives it): a stand-in the user already has is used
// and kept; one the script starts is the one it unloads, and no other.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace packagingtest {
namespace {

namespace fs = std::filesystem;

class SetupStandIn : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const char* vector : {"60", "61", "62"})
            Speak({"--unload", "--int", vector});
    }
    fs::path Runtime() const { return dir_ / "run"; }
    testsupport::RunOptions Options() const {
        testsupport::RunOptions options;
        options.workDir = dir_.path();
        options.env = {{"TIMBRALE_RUNTIME_DIR", Runtime().string()}};
        return options;
    }
    testsupport::RunResult Speak(const std::vector<std::string>& args) const {
        return testsupport::RunBinary(testsupport::Program("tmbspeak"), args, Options());
    }
    // The user's own stand-in, started by hand before or during the session.
    void StartUsers(const std::string& vector) {
        auto started = Speak({"--engine", "none", "--int", vector, "--transcript",
                              (dir_ / ("user" + vector + ".txt")).string()});
        ASSERT_EQ(started.exitCode, 0) << started.err;
    }
    // A session of the script: its stand-in started, the commands run, its
    // stand-in stopped; prints the interrupt of the one it started.
    testsupport::RunResult Session(const std::string& during) const {
        std::string script = "set -eu\nsource \"$1\"\n"
                             "standin_start \"$2\" --engine none --transcript \"$3\"\n"
                             "echo \"ours=$standin_ours\"\n" +
                             during + "\nstandin_stop\n";
        return RunTool("bash",
                       {"-c", script, "session",
                        (fs::path(TIMBRALE_SOURCE_DIR) / "tools/session-standin.sh").string(),
                        testsupport::Program("tmbspeak").string(), (dir_ / "script.txt").string()},
                       Options());
    }
    bool Answers(const std::string& vector) const {
        return fs::exists(Runtime() / ("int" + vector));
    }
    testsupport::TempDir dir_;
};

TEST_F(SetupStandIn, UsesAndKeepsTheOneAlreadyRunning) {
    StartUsers("60");
    // A program of the session reaches the user's stand-in.
    auto session = Session("\"" + testsupport::Program("tmbraprt").string() + "\" NOSUCH");
    EXPECT_EQ(session.exitCode, 0) << session.out << session.err;
    EXPECT_NE(session.out.find("already at interrupt 60h"), std::string::npos) << session.out;
    EXPECT_NE(session.out.find("ours=\n"), std::string::npos) << session.out;
    EXPECT_FALSE(Answers("61")) << "a second stand-in was started";
    EXPECT_FALSE(fs::exists(dir_ / "script.txt"));
    EXPECT_NE(testsupport::ReadBytes(dir_ / "user60.txt").find("No profile found."),
              std::string::npos);
    EXPECT_EQ(Speak({"--unload", "--int", "60"}).exitCode, 0) << "the user's stand-in was kept";
}

TEST_F(SetupStandIn, UnloadsTheOneItStartedAndNoOther) {
    // The user starts theirs while the script's runs: it takes 61h.
    auto session = Session("\"$2\" --engine none --int 61 --transcript user61.txt >/dev/null");
    EXPECT_EQ(session.exitCode, 0) << session.out << session.err;
    EXPECT_NE(session.out.find("ours=60\n"), std::string::npos) << session.out;
    EXPECT_FALSE(Answers("60")) << "the script's stand-in is left";
    EXPECT_TRUE(Answers("61"));
    EXPECT_EQ(Speak({"--unload", "--int", "61"}).exitCode, 0) << "the user's stand-in is gone";
    EXPECT_NE(session.out.find("installed at interrupt 60h"), std::string::npos) << session.out;
}

TEST_F(SetupStandIn, StartsItsOwnWhereAKilledOneLeftItsSocket) {
    testsupport::ChildOptions child;
    child.env = Options().env;
    child.io = testsupport::ChildOptions::Io::inherited;
    child.dieWithTest = true;
    pid_t killed = testsupport::StartChild({testsupport::Program("tmbspeak").string(),
                                            "--foreground", "--engine", "none", "--int", "60"},
                                           child)
                       .pid;
    ASSERT_TRUE(testsupport::WaitForSocket(Runtime() / "int60", -1, std::chrono::seconds(10)));
    ::kill(killed, SIGKILL);
    testsupport::WaitForChild(killed);
    ASSERT_TRUE(Answers("60")) << "the socket is left behind";
    auto session = Session("\"" + testsupport::Program("tmbraprt").string() + "\" NOSUCH");
    EXPECT_EQ(session.exitCode, 0) << session.out << session.err;
    EXPECT_NE(session.out.find("ours=60\n"), std::string::npos) << session.out;
    EXPECT_NE(testsupport::ReadBytes(dir_ / "script.txt").find("No profile found."),
              std::string::npos);
    EXPECT_FALSE(Answers("60"));
}

} // namespace
} // namespace packagingtest
