// The directories a path goes through are kept open from one call to the
// next, with the names read from them: whatever another program does to
// them between two calls, each call meets the drive as it is then.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/process/run_reset.h"
#include "tests/platform_files/files_fixture.h"

#include <ctime>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace filestest {
namespace {

namespace fs = std::filesystem;
using platform::DosError;
using platform::FileHandle;

DosError Create(const std::string& path) {
    FileHandle file;
    return Closing(platform::CreateFile(path, file), file);
}

class KeptDirectories : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("outside/KEEP.TXT", "precious");
        MakeFile("a/SUB/OLD.TXT", "old");
        MapLetters("A");
        // The directory is met once, and kept.
        ASSERT_EQ(Create("A:\\SUB\\FIRST.TXT"), platform::dosOk);
    }
    // Waits until the host's clock for time stamps has passed the
    // directory's last change, so that the names read from it are kept.
    void LetTheDirectorySettle(const std::string& relative) {
        struct stat info {};
        ASSERT_EQ(stat(Host(relative).c_str(), &info), 0);
        for (;;) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME_COARSE, &now);
            if (now.tv_sec > info.st_ctim.tv_sec + 2 ||
                (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec > info.st_ctim.tv_nsec + 1000 &&
                 info.st_ctim.tv_nsec % 1000 != 0))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// What another program does to a kept directory between two calls, and
// where the next file made through the same path must be (or not be).
TEST_F(KeptDirectories, EachCallMeetsThePathAsItIsNow) {
    struct Case {
        const char* what;
        std::function<void()> change;
        DosError expected;
        const char* madeAt; // host path of the new file, nullptr when none
    };
    const Case cases[] = {
        {"replaced by a link to outside",
         [this] {
             fs::rename(Host("a/SUB"), Host("a/GONE"));
             fs::create_directory_symlink(Host("outside"), Host("a/SUB"));
         },
         platform::dosAccessDenied, nullptr},
        {"renamed away", [this] { fs::rename(Host("a/SUB"), Host("a/GONE")); },
         platform::dosPathNotFound, nullptr},
        {"removed and made anew",
         [this] {
             fs::remove_all(Host("a/SUB"));
             fs::create_directory(Host("a/SUB"));
         },
         platform::dosOk, "a/SUB/NEW.TXT"},
        {"another directory renamed into its place",
         [this] {
             fs::rename(Host("a/SUB"), Host("a/GONE"));
             fs::create_directory(Host("a/OTHER"));
             fs::rename(Host("a/OTHER"), Host("a/SUB"));
         },
         platform::dosOk, "a/SUB/NEW.TXT"},
        {"the drive's root replaced",
         [this] {
             fs::rename(Host("a"), Host("old-a"));
             fs::create_directories(Host("a/SUB"));
         },
         platform::dosOk, "a/SUB/NEW.TXT"},
        {"the drive's root replaced by a link",
         [this] {
             fs::rename(Host("a"), Host("old-a"));
             fs::create_directories(Host("elsewhere/SUB"));
             fs::create_directory_symlink(Host("elsewhere"), Host("a"));
         },
         platform::dosOk, "elsewhere/SUB/NEW.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Host("a"));
        fs::remove_all(Host("old-a"));
        fs::remove_all(Host("elsewhere"));
        MakeFile("a/SUB/OLD.TXT", "old");
        ASSERT_EQ(Create("A:\\SUB\\FIRST.TXT"), platform::dosOk);
        c.change();
        EXPECT_EQ(Create("A:\\SUB\\NEW.TXT"), c.expected);
        EXPECT_FALSE(fs::exists(Host("outside/NEW.TXT")));
        EXPECT_FALSE(fs::exists(Host("a/GONE/NEW.TXT")));
        EXPECT_FALSE(fs::exists(Host("old-a/SUB/NEW.TXT")));
        if (c.madeAt) {
            EXPECT_TRUE(fs::is_regular_file(Host(c.madeAt)));
        }
        EXPECT_EQ(testsupport::ReadBytes(Host("outside/KEEP.TXT")), "precious");
    }
}

// Names another program makes, renames or removes in a directory whose
// names were read and kept are seen at the next call, however soon.
TEST_F(KeptDirectories, NamesChangedByAnotherProgramAreSeenAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* dosName;
        bool found;
    };
    const Case cases[] = {
        {"a file made", [this] { MakeFile("a/SUB/late.txt", "late"); }, "LATE.TXT", true},
        {"a file renamed", [this] { fs::rename(Host("a/SUB/old.txt"), Host("a/SUB/new.txt")); },
         "NEW.TXT", true},
        {"the same file, its old name",
         [this] { fs::rename(Host("a/SUB/old.txt"), Host("a/SUB/new.txt")); }, "OLD.TXT", false},
        {"a file removed", [this] { fs::remove(Host("a/SUB/old.txt")); }, "OLD.TXT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Host("a/SUB"));
        MakeFile("a/SUB/old.txt", "old");
        LetTheDirectorySettle("a/SUB");
        // The names are read (no upper-case name there) and kept.
        std::uint32_t time = 0;
        EXPECT_EQ(platform::GetFileTime("A:\\SUB\\OLD.TXT", time), platform::dosOk);
        EXPECT_EQ(platform::GetFileTime("A:\\SUB\\LATE.TXT", time), platform::dosFileNotFound);
        c.change();
        std::string path = std::string("A:\\SUB\\") + c.dosName;
        EXPECT_EQ(platform::GetFileTime(path, time),
                  c.found ? platform::dosOk : platform::dosFileNotFound);
        platform::SearchRec search;
        EXPECT_EQ(platform::FindFirst(path, 0, search),
                  c.found ? platform::dosOk : platform::dosNoMoreFiles);
    }
}

// A file this program makes is found by its DOS name at once, whatever
// case the other entries of its directory have.
TEST_F(KeptDirectories, AFileMadeHereIsFoundAtOnce) {
    MakeFile("a/LOW/other.txt", "other");
    LetTheDirectorySettle("a/LOW");
    std::uint32_t time = 0;
    EXPECT_EQ(platform::GetFileTime("A:\\LOW\\OTHER.TXT", time), platform::dosOk);
    ASSERT_EQ(Create("A:\\LOW\\made.txt"), platform::dosOk);
    EXPECT_EQ(platform::GetFileTime("A:\\LOW\\MADE.TXT", time), platform::dosOk);
    EXPECT_EQ(platform::RenameFile("A:\\LOW\\MADE.TXT", "A:\\LOW\\moved.txt"), platform::dosOk);
    EXPECT_EQ(platform::GetFileTime("A:\\LOW\\MOVED.TXT", time), platform::dosOk);
    EXPECT_EQ(platform::GetFileTime("A:\\LOW\\MADE.TXT", time), platform::dosFileNotFound);
    EXPECT_EQ(platform::DeleteFile("A:\\LOW\\MOVED.TXT"), platform::dosOk);
    EXPECT_EQ(platform::GetFileTime("A:\\LOW\\MOVED.TXT", time), platform::dosFileNotFound);
}

int OpenDescriptors() {
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (readdir(fds))
            ++count;
        closedir(fds);
    }
    return count;
}

// The directories kept are the run's own: its end closes every one.
TEST_F(KeptDirectories, TheEndOfARunClosesThem) {
    platform::host::CloseEveryFile();
    const int before = OpenDescriptors();
    for (const char* path :
         {"A:\\SUB\\ONE.TXT", "A:\\SUB\\DEEP\\TWO.TXT", "A:\\OTHER\\THREE.TXT"}) {
        std::uint32_t time = 0;
        (void)platform::GetFileTime(path, time);
    }
    MakeDir("a/SUB/DEEP");
    EXPECT_EQ(Create("A:\\SUB\\DEEP\\TWO.TXT"), platform::dosOk);
    EXPECT_GT(OpenDescriptors(), before);
    platform::host::CloseEveryFile();
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
} // namespace filestest
