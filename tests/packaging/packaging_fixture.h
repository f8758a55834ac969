// Helpers of the tests of the suite as installed: the build's parts, tools
// found on PATH, and runs with the build and source folders out of sight.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace packagingtest {

std::filesystem::path BuildDir();
// The manual pages as the build makes them.
std::filesystem::path ManDir();
// The suite's programs this build has made.
std::vector<std::string> BuiltPrograms();
// What tmbspeak --version of the build says (engines and audio built in).
std::string BuiltVersionText();

// Runs a tool found on PATH (exit code -1 and err set when it is not there).
testsupport::RunResult RunTool(const std::string& tool, const std::vector<std::string>& args,
                               const testsupport::RunOptions& options = {});

// True when a program can be run with the build and source folders hidden
// (a private mount namespace with empty file systems over both).
bool CanHideBuild();
// Runs the binary so, as after the build folder was deleted.
testsupport::RunResult RunWithBuildHidden(const std::filesystem::path& binary,
                                          const std::vector<std::string>& args,
                                          const testsupport::RunOptions& options = {});

// cmake --install of this build into the folder: with the folder as the
// prefix, or with the prefix /usr and the folder as DESTDIR.
testsupport::RunResult InstallBuild(const std::filesystem::path& folder, bool underUsr);

// The tests of one installation of this build, made once for the suite in a
// scratch folder: a prefix of the user's own (as ~/.local), or /usr under a
// staging folder as the Debian package installs it (underUsr).
template <bool underUsr> class InstalledBuild : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch_ = new testsupport::TempDir;
        auto install = InstallBuild(scratch_->path(), underUsr);
        installed_ = install.exitCode == 0;
        installLog_ = install.out + install.err;
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }
    // Where the prefix's files are: the scratch folder, or its usr/.
    static std::filesystem::path Prefix() {
        return underUsr ? scratch_->path() / "usr" : scratch_->path();
    }

  private:
    static inline testsupport::TempDir* scratch_ = nullptr;
    static inline bool installed_ = false;
    static inline std::string installLog_;
};

} // namespace packagingtest
