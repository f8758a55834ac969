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
    // The name is kept as a bare pointer, so it must outlive this object; string literals do.
    Setting(const char* name, std::optional<std::string> value) : name_(name) {
        // A copy is needed, because setenv and unsetenv below may invalidate the string that
        // getenv points to.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Settings of one name may nest, since locals are destroyed in reverse order. In the next test
    // noXdg first puts back /run/user/77, then xdg puts back what was there before the test.
    ~Setting() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string.
    std::optional<std::string> old_;
};

TEST(RuntimeDir, TheSettingThenXdgThenTmp) {
    Setting xdg("XDG_RUNTIME_DIR", "/run/user/77");
    {
        Setting chosen("TIMBRALE_RUNTIME_DIR", "/some/where");
        EXPECT_EQ(platform::host::RuntimeDirectoryPath(), "/some/where");
    }
    // This also hides a value inherited from the environment, which would win over
    // XDG_RUNTIME_DIR.
    Setting chosen("TIMBRALE_RUNTIME_DIR", std::nullopt);
    // The setting is used as it stands, whereas the XDG directory gets a subdirectory of its own.
    EXPECT_EQ(platform::host::RuntimeDirectoryPath(), "/run/user/77/timbrale");
    Setting noXdg("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::host::RuntimeDirectoryPath(),
              "/tmp/timbrale-" + std::to_string(::geteuid()));
}

TEST(RuntimeDir, MadeWithMode0700OnlyWhenAsked) {
    testsupport::TempDir dir;
    // The parent "a" is absent too, so making the directory has to create two levels.
    Setting chosen("TIMBRALE_RUNTIME_DIR", (dir / "a" / "run").string());
    EXPECT_FALSE(platform::host::RuntimeDirectory(false));
    auto made = platform::host::RuntimeDirectory(true);
    ASSERT_TRUE(made);
    struct stat info {};
    ASSERT_EQ(::stat(made->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(platform::host::RuntimeDirectory(false));
}

TEST(RuntimeDir, RefusesALinkAndADirectoryOpenToOthers) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "run");
    // create_directory leaves the mode to the umask, so 0700 is set by hand; otherwise the rows
    // that expect success could be refused.
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directory_symlink(dir / "run", dir / "link");
    struct Case {
        std::string setting;
        const char* problem; // nullptr: used
    };
    // A slash at the end makes lstat follow a link, so the same paths are tried with one: it must
    // neither hide the link nor spoil a good directory.
    const Case cases[] = {
        {(dir / "run").string(), nullptr},
        {(dir / "run").string() + "/", nullptr},
        {(dir / "link").string(), "is a symbolic link"},
        {(dir / "link").string() + "/", "is a symbolic link"},
    };
    for (const Case& c : cases) {
        Setting chosen("TIMBRALE_RUNTIME_DIR", c.setting);
        // The answer must be the same with and without permission to create, as the path exists in
        // both cases.
        for (bool create : {false, true}) {
            std::string problem;
            auto found = platform::host::RuntimeDirectory(create, &problem);
            EXPECT_EQ(found.has_value(), c.problem == nullptr) << c.setting << problem;
            if (c.problem) {
                EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            }
        }
    }
    // Open to the group or to others, even for reading only: refused, and not
    // changed behind the user's back.
    Setting chosen("TIMBRALE_RUNTIME_DIR", (dir / "run").string());
    // Every mode here has at least one bit within 0077. 0701 is the narrowest case, giving others
    // nothing but search permission.
    for (auto mode : {0750, 0705, 0777, 0701}) {
        ::chmod((dir / "run").c_str(), static_cast<mode_t>(mode));
        std::string problem;
        EXPECT_FALSE(platform::host::RuntimeDirectory(true, &problem)) << mode;
        EXPECT_NE(problem.find("is open to other users"), std::string::npos) << problem;
        EXPECT_NE(problem.find("chmod 700 " + (dir / "run").string()), std::string::npos)
            << problem;
        struct stat info {};
        ASSERT_EQ(::stat((dir / "run").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, static_cast<unsigned>(mode));
    }
    ::chmod((dir / "run").c_str(), 0700);
    // With 0700 back, the same path is accepted, so a refusal depends on the mode found at that
    // call.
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
    // Changing the owner to another user takes root. The check on a plain file stands above this
    // point so that it runs for everybody.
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
