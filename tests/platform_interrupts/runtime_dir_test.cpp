// Where the runtime directory is, and which directories are refused.
#include "platform/host/resident/runtime_dir.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets or clears a setting for the length of a test.
class Setting {
  public:
    Setting(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Setting() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RuntimeDir, TheSettingThenXdgThenTmp) {
    Setting xdg("XDG_RUNTIME_DIR", "/run/user/77");
    {
        Setting chosen("TIMBRALE_RUNTIME_DIR", "/some/where");
        EXPECT_EQ(platform::host::RuntimeDirectoryPath(), "/some/where");
    }
    Setting chosen("TIMBRALE_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::host::RuntimeDirectoryPath(), "/run/user/77/timbrale");
    Setting noXdg("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::host::RuntimeDirectoryPath(),
              "/tmp/timbrale-" + std::to_string(::geteuid()));
}

TEST(RuntimeDir, MadeWithMode0700OnlyWhenAsked) {
    testsupport::TempDir dir;
    Setting chosen("TIMBRALE_RUNTIME_DIR", (dir / "a" / "run").string());
    EXPECT_FALSE(platform::host::RuntimeDirectory(false));
    auto made = platform::host::RuntimeDirectory(true);
    ASSERT_TRUE(made);
    struct stat info {};
    ASSERT_EQ(::stat(made->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(platform::host::RuntimeDirectory(false));
}

TEST(RuntimeDir, RefusesAFileAndAnotherUsersDirectory) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "file", "x");
    {
        Setting chosen("TIMBRALE_RUNTIME_DIR", (dir / "file").string());
        std::string problem;
        EXPECT_FALSE(platform::host::RuntimeDirectory(true, &problem));
        EXPECT_NE(problem.find("not a directory"), std::string::npos) << problem;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a directory of another user";
    std::filesystem::create_directory(dir / "theirs");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), 12345, 12345), 0);
    Setting chosen("TIMBRALE_RUNTIME_DIR", (dir / "theirs").string());
    std::string problem;
    EXPECT_FALSE(platform::host::RuntimeDirectory(true, &problem));
    EXPECT_NE(problem.find("another user"), std::string::npos) << problem;
}

} // namespace
