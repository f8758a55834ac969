// The tree of the Debian package: this build installed into /usr under a
// staging folder (DESTDIR), as debian/rules installs it, read as lintian and
// a user would read it, and debian/control beside what the build found.
// tools/check-package builds the .deb itself and installs it on a fresh
// system.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace packagingtest {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool IsElf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    return in.gcount() == 4 && std::string(magic, 4) == std::string("\x7f") + "ELF";
}

class PackageTree : public InstalledBuild<true> {
  protected:
    static fs::path Usr() { return Prefix(); }
};

TEST_F(PackageTree, PutsEachPartWhereDebianAndSystemdLookForIt) {
    for (const auto& program : BuiltPrograms()) {
        EXPECT_TRUE(fs::exists(Usr() / "bin" / program)) << program;
        EXPECT_TRUE(fs::exists(Usr() / "share/man/man1" / (program + ".1"))) << program;
    }
    EXPECT_FALSE(fs::exists(Usr() / "bin/install"));
    EXPECT_TRUE(Contains(testsupport::ReadBytes(Usr() / "lib/systemd/user/tmbspeak.service"),
                         "\nExecStart=/usr/bin/tmbspeak --foreground"));
    EXPECT_FALSE(fs::exists(Usr() / "share/systemd"));
    // The README's link to the platform's README leads to it.
    EXPECT_TRUE(Contains(testsupport::ReadBytes(Usr() / "share/doc/timbrale/README.md"),
                         "](platform/README.md)"));
    EXPECT_TRUE(fs::exists(Usr() / "share/doc/timbrale/platform/README.md"));
    EXPECT_TRUE(fs::exists(Usr() / "share/timbrale/samples/LISEZMOI.TXT"));
}

TEST_F(PackageTree, KeepsTheMachinesProgramsOutOfShareAndTheDiskettesProgramsRunnable) {
    for (const auto& entry : fs::recursive_directory_iterator(Usr() / "share")) {
        if (entry.is_regular_file()) {
            EXPECT_FALSE(IsElf(entry.path())) << entry.path() << ": a program under share/";
        }
    }
    if (!fs::exists(BuildDir() / "diskettes"))
        return;
    fs::path disk1 = Usr() / "lib/timbrale/diskette/disk1";
    for (const char* disk : {"disk1", "disk2", "disk3"})
        EXPECT_TRUE(fs::exists(Usr() / "lib/timbrale/diskette" / disk / ".label")) << disk;
    int programs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(disk1)) {
        if (!entry.is_regular_file() || !IsElf(entry.path()))
            continue;
        ++programs;
        EXPECT_NE(entry.status().permissions() & fs::perms::owner_exec, fs::perms::none)
            << entry.path() << ": the installer starts it";
    }
    EXPECT_GE(programs, 1) << "INSTALL.EXE at least";
    EXPECT_TRUE(IsElf(disk1 / "INSTALL.EXE"));
}

TEST_F(PackageTree, ProgramsRunFromIt) {
    testsupport::TempDir work;
    testsupport::RunOptions inWork;
    inWork.workDir = work.path();
    auto usage = testsupport::RunBinary(Usr() / "bin/tmbraprt", {}, inWork);
    EXPECT_EQ(usage.exitCode, 0) << usage.err;
    EXPECT_TRUE(Contains(usage.out, "Type in a profile name")) << usage.out;
    auto version = testsupport::RunBinary(Usr() / "bin/tmbspeak", {"--version"});
    EXPECT_EQ(version.out, BuiltVersionText());
}

// The package is built from debian/: its run-time dependencies are those of
// the programs as built (dpkg-shlibdeps), so its build must find every
// engine's library that this build has.
TEST(DebianControl, BuildsWithEveryEngineAndTakesItsDependenciesFromTheBuild) {
    std::string control = testsupport::ReadBytes(fs::path(TIMBRALE_SOURCE_DIR) / "debian/control");
    ASSERT_FALSE(control.empty());
    EXPECT_TRUE(Contains(control, "\nBuild-Depends: debhelper-compat (= 13)")) << control;
    EXPECT_TRUE(Contains(control, "${shlibs:Depends}"));
    EXPECT_TRUE(Contains(control, "${misc:Depends}"));
    EXPECT_TRUE(Contains(control, "\nRecommends: brltty")) << "for a braille display";
    EXPECT_FALSE(Contains(control, "localhost"));
    std::string engines = BuiltVersionText();
    // tmbspeak loads each engine's library when it first uses it, which
    // dpkg-shlibdeps does not see: the control file names the library's
    // package (the default engine and audio in Depends, the others in
    // Recommends) beside the one it builds with.
    struct EngineLibrary {
        const char* engine;
        const char* buildPackage;
        const char* runPackage;
        const char* field;
    };
    for (auto [engine, buildPackage, runPackage, field] :
         {EngineLibrary{" espeak", "libespeak-ng-dev", "libespeak-ng1", "Depends"},
          EngineLibrary{" speechd", "libspeechd-dev", "libspeechd2", "Recommends"},
          EngineLibrary{" alsa", "libasound2-dev", "libasound2", "Depends"},
          EngineLibrary{"braille: brlapi", "libbrlapi-dev", "libbrlapi0.8", "Recommends"}})
        if (Contains(engines, engine)) {
            EXPECT_TRUE(Contains(control, std::string(" ") + buildPackage + ",")) << buildPackage;
            const auto line = control.find(std::string("\n") + field + ":");
            ASSERT_NE(line, std::string::npos) << field;
            const std::string fieldLine = control.substr(line, control.find('\n', line + 1) - line);
            EXPECT_TRUE(Contains(fieldLine, std::string(" ") + runPackage + ","))
                << runPackage << " in " << field;
        }
}

} // namespace
} // namespace packagingtest
