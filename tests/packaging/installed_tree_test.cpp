// cmake --install into a prefix of the user's own (as ~/.local): every part
// in its place, the programs run from there with the build folder out of
// sight, and the systemd user unit, where systemd looks in the user's data
// folder, starts a stand-in that answers as one started by hand.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace packagingtest {
namespace {

namespace fs = std::filesystem;

// The installed tree is made once and shared by the tests of the suite, while dir_ is new for each
// test. Whatever a test writes belongs in dir_, or the tests after it would see a changed tree.
class InstalledTree : public InstalledBuild<false> {
  protected:
    static fs::path Bin(const std::string& program) { return Prefix() / "bin" / program; }
    // PREFIX/share/systemd/user: ~/.local/share/systemd/user for ~/.local.
    static fs::path UnitFile() { return Prefix() / "share/systemd/user/tmbspeak.service"; }
    static std::string Unit() { return testsupport::ReadBytes(UnitFile()); }
    testsupport::TempDir dir_;
};

// The value of a line "Key=value" of the unit.
std::string UnitValue(const std::string& unit, const std::string& key) {
    std::istringstream lines(unit);
    std::string line;
    // The "=" belongs to the match, so the key "Restart" does not take a line "RestartSec=5". The
    // first matching line wins.
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    // A missing key gives the same empty text as a line "Key=" without a value.
    return {};
}

testsupport::RunOptions In(const fs::path& workDir) {
    testsupport::RunOptions options;
    options.workDir = workDir;
    return options;
}

testsupport::RunOptions WithDriverIn(const fs::path& runtimeDir) {
    testsupport::RunOptions options;
    options.env = {{"TIMBRALE_RUNTIME_DIR", runtimeDir.string()}};
    return options;
}

// Splits at white space only and knows no quotes, so a path with a blank in it would become two
// words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST_F(InstalledTree, PutsEachPartInItsPlace) {
    for (const auto& program : BuiltPrograms()) {
        EXPECT_TRUE(fs::exists(Bin(program))) << program;
        EXPECT_TRUE(fs::exists(Prefix() / "share/man/man1" / (program + ".1"))) << program;
    }
    EXPECT_FALSE(fs::exists(Bin("install"))) << "no program may shadow the system's install";
    EXPECT_TRUE(fs::exists(Prefix() / "share/doc/timbrale/README.md"));
    EXPECT_TRUE(fs::exists(Prefix() / "share/timbrale/samples/LISEZMOI.TXT"));
    EXPECT_TRUE(fs::exists(UnitFile()));
    EXPECT_FALSE(fs::exists(Prefix() / "lib/systemd")) << "a folder systemd does not search";
    // The manual and the diskettes are looked for only when this build has made them.
    if (fs::exists(BuildDir() / "manual")) {
        EXPECT_TRUE(fs::exists(Prefix() / "share/timbrale/manual/timbral0.txt"));
    }
    if (fs::exists(BuildDir() / "diskettes")) {
        for (const char* disk : {"disk1", "disk2", "disk3"})
            EXPECT_TRUE(fs::exists(Prefix() / "lib/timbrale/diskette" / disk / ".label")) << disk;
    }
    // Nothing installed leads back into the build or source folders.
    fs::path build = fs::canonical(BuildDir()), source = fs::canonical(TIMBRALE_SOURCE_DIR);
    // The iterator lists links to folders without entering them, so each link in the tree is
    // judged once, by where it leads.
    for (const auto& entry : fs::recursive_directory_iterator(Prefix())) {
        if (!entry.is_symlink())
            continue;
        fs::path target = fs::weakly_canonical(entry.path());
        EXPECT_EQ(target.string().rfind(Prefix().string(), 0), 0u)
            << entry.path() << " -> " << target;
        // The target has its links resolved, so the build and source paths were resolved as well;
        // otherwise a link on the way to them could hide a match.
        EXPECT_NE(target.string().rfind(build.string(), 0), 0u) << entry.path();
        EXPECT_NE(target.string().rfind(source.string(), 0), 0u) << entry.path();
    }
}

TEST_F(InstalledTree, ProgramsRunWithTheBuildFolderOutOfSight) {
    if (!CanHideBuild())
        GTEST_SKIP() << "no private mount namespace here (unshare -rm refused), so the build "
                        "folder cannot be hidden";
    auto version = RunWithBuildHidden(Bin("tmbspeak"), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, BuiltVersionText());
    auto usage = RunWithBuildHidden(Bin("tmbraprt"), {}, In(dir_.path()));
    EXPECT_EQ(usage.exitCode, 0) << usage.err;
    EXPECT_NE(usage.out.find("Type in a profile name"), std::string::npos) << usage.out;
    // The text reader on the installed sample: page 1, then Escape.
    testsupport::RunOptions reading = In(Prefix() / "share/timbrale/samples");
    reading.input = "\x1b";
    // The reader's screen is checked through this log, which is read back once the program has
    // ended.
    reading.env = {{"TIMBRALE_CONSOLE_LOG", (dir_ / "console.log").string()}};
    auto reader = RunWithBuildHidden(Bin("tmbtexte"), {"LISEZMOI.TXT"}, reading);
    EXPECT_EQ(reader.exitCode, 0) << reader.err;
    std::string log = testsupport::ReadBytes(dir_ / "console.log");
    EXPECT_NE(log.find("LISEZMOI.TXT"), std::string::npos) << log;
    // A stand-in installed from there is found by a program from there.
    testsupport::RunOptions speech = WithDriverIn(dir_ / "run");
    speech.workDir = dir_.path();
    auto started = RunWithBuildHidden(
        Bin("tmbspeak"), {"--engine", "none", "--transcript", (dir_ / "t.txt").string()}, speech);
    ASSERT_EQ(started.exitCode, 0) << started.err;
    RunWithBuildHidden(Bin("tmbraprt"), {}, speech);
    EXPECT_EQ(RunWithBuildHidden(Bin("tmbspeak"), {"--unload"}, speech).exitCode, 0);
    auto transcript = testsupport::ReadBytes(dir_ / "t.txt");
    EXPECT_EQ(transcript.rfind("16 17\n1A 00 ", 0), 0u) << transcript;
}

TEST_F(InstalledTree, TheUnitRunsTheInstalledStandInInTheForegroundAndRestartsIt) {
    std::string unit = Unit();
    // StartAsTheUnitDoes builds its command from this line and needs the $TMBSPEAK_OPTIONS in it.
    EXPECT_EQ(UnitValue(unit, "ExecStart"),
              Bin("tmbspeak").string() + " --foreground $TMBSPEAK_OPTIONS");
    EXPECT_EQ(UnitValue(unit, "Restart"), "on-failure");
    // The leading "-" lets systemd start the unit when the file does not exist, so the user need
    // not write one; %h is the user's home folder.
    EXPECT_EQ(UnitValue(unit, "EnvironmentFile"), "-%h/.config/timbrale/tmbspeak.conf");
    EXPECT_EQ(UnitValue(unit, "WantedBy"), "default.target");
    // A plain return, not a skip: the checks of the unit's text above have already run and count
    // without systemd.
    if (testsupport::FindProgram("systemd-analyze").empty())
        return;
    fs::create_directories(dir_ / "run");
    // The user's runtime folder is meant to be open to its owner alone.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    testsupport::RunOptions user;
    // The verify command also looks up manual pages that a unit names as its documentation, so man
    // is pointed at the installed ones.
    user.env = {{"XDG_RUNTIME_DIR", (dir_ / "run").string()},
                {"MANPATH", (Prefix() / "share/man").string()}};
    auto verify = RunTool("systemd-analyze", {"verify", "--user", UnitFile()}, user);
    EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
}

// The stand-in as the unit starts it: its ExecStart line with the user's
// options, in the foreground, stopped by SIGTERM as systemd stops it.
pid_t StartAsTheUnitDoes(const std::string& unit, const std::string& options,
                         const fs::path& runtimeDir) {
    std::string command = UnitValue(unit, "ExecStart");
    // The unit must hold this word: without it find gives npos and replace throws
    // std::out_of_range.
    std::size_t place = command.find("$TMBSPEAK_OPTIONS");
    command.replace(place, std::string("$TMBSPEAK_OPTIONS").size(), options);
    testsupport::ChildOptions child;
    child.env = {{"TIMBRALE_RUNTIME_DIR", runtimeDir.string()}};
    child.io = testsupport::ChildOptions::Io::inherited;
    child.dieWithTest = true;
    // systemd splits an unbraced $NAME at white space, and Words does the same after the
    // replacement. With the options "--engine none", the line "/p/bin/tmbspeak --foreground
    // $TMBSPEAK_OPTIONS" becomes four words. The caller owns the process: it has to stop it and
    // wait for it.
    return testsupport::StartChild(Words(command), child).pid;
}

TEST_F(InstalledTree, AStandInStartedAsTheUnitDoesAnswersAsOneStartedByHand) {
    auto run = [&](const fs::path& runtimeDir) {
        testsupport::RunOptions options = WithDriverIn(runtimeDir);
        options.workDir = dir_.path();
        return testsupport::RunBinary(Bin("tmbraprt"), {"NOSUCH"}, options);
    };
    // By hand: installs itself and returns.
    fs::path handRun = dir_ / "hand", unitRun = dir_ / "unit";
    testsupport::RunOptions hand = WithDriverIn(handRun);
    ASSERT_EQ(testsupport::RunBinary(
                  Bin("tmbspeak"),
                  {"--engine", "none", "--transcript", (dir_ / "hand.txt").string()}, hand)
                  .exitCode,
              0);
    auto byHand = run(handRun);
    EXPECT_EQ(testsupport::RunBinary(Bin("tmbspeak"), {"--unload"}, hand).exitCode, 0);

    pid_t pid = StartAsTheUnitDoes(
        Unit(), "--engine none --transcript " + (dir_ / "unit.txt").string(), unitRun);
    ASSERT_TRUE(testsupport::WaitForSocket(unitRun / "int60", -1, std::chrono::seconds(10)));
    auto byUnit = run(unitRun);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(testsupport::WaitForChild(pid), 0) << "stopped cleanly";

    EXPECT_EQ(byUnit.exitCode, byHand.exitCode);
    EXPECT_EQ(byUnit.out, byHand.out);
    std::string unitTranscript = testsupport::ReadBytes(dir_ / "unit.txt");
    EXPECT_EQ(unitTranscript, testsupport::ReadBytes(dir_ / "hand.txt"));
    // Two empty transcripts would be equal too; this shows that the program's message really was
    // spoken.
    EXPECT_NE(unitTranscript.find("No profile found."), std::string::npos) << unitTranscript;
}

} // namespace
} // namespace packagingtest
