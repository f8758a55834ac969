// The disk cache of files opened for reading and writing: what it holds is
// what the program reads, and it is on the disk at every point where another
// user of the file, or the end of the program, could look.
#include "platform/dos_files.h"
#include "platform/program.h"
#include "tests/platform_files/files_fixture.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace filestest {
namespace {

using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;

// The cache's pool: 256 blocks of 64 KiB.
constexpr std::uint32_t blockBytes = 64 * 1024;
constexpr std::uint32_t poolBlocks = 256;

// Writes past this size fail on the host, as on a full disk.
class SizeLimit {
  public:
    explicit SizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous_);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &previous_, nullptr);
    }

  private:
    rlimit saved_{};
    struct sigaction previous_ {};
};

class DiskCache : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/data.bin", std::string(1000, '.'));
        MakeFile("a/other.txt", "other");
        MapLetters("A");
    }

    // data.bin opened for reading and writing, "NEW" written at 100.
    FileHandle OpenAndChange() {
        FileHandle file;
        EXPECT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, file), platform::dosOk);
        EXPECT_EQ(platform::WriteFileAt(file, 100, "NEW", 3), platform::dosOk);
        return file;
    }

    std::string Changed() const { return std::string(100, '.') + "NEW" + std::string(897, '.'); }
};

TEST_F(DiskCache, WrittenBackBeforeAnyOtherUseOfTheDisk) {
    struct Case {
        const char* what;
        std::function<void(FileHandle&)> action;
        const char* hostFile;
    };
    const Case cases[] = {
        {"close", [](FileHandle& file) { EXPECT_EQ(platform::CloseFile(file), platform::dosOk); },
         "a/data.bin"},
        {"open by another handle",
         [](FileHandle&) {
             FileHandle other;
             ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, other),
                       platform::dosOk);
             char bytes[3];
             std::uint32_t got = 0;
             EXPECT_EQ(platform::ReadFileAt(other, 100, bytes, 3, got), platform::dosOk);
             EXPECT_EQ(std::string(bytes, got), "NEW");
             EXPECT_EQ(platform::CloseFile(other), platform::dosOk);
         },
         "a/data.bin"},
        {"rename of the file",
         [](FileHandle&) {
             EXPECT_EQ(platform::RenameFile("A:\\DATA.BIN", "A:\\MOVED.BIN"), platform::dosOk);
         },
         "a/MOVED.BIN"},
        {"delete of another file",
         [](FileHandle&) { EXPECT_EQ(platform::DeleteFile("A:\\OTHER.TXT"), platform::dosOk); },
         "a/data.bin"},
        {"setting the file's time",
         [](FileHandle&) {
             EXPECT_EQ(platform::SetFileTime("A:\\DATA.BIN", 0x5A210000), platform::dosOk);
         },
         "a/data.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile("a/data.bin", std::string(1000, '.'));
        MakeFile("a/other.txt", "other");
        FileHandle file = OpenAndChange();
        EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), std::string(1000, '.'))
            << "the change is held in the cache";
        c.action(file);
        EXPECT_EQ(testsupport::ReadBytes(Host(c.hostFile)), Changed());
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
        std::filesystem::remove(Host("a/MOVED.BIN"));
    }
}

TEST_F(DiskCache, SetTimeStaysAfterTheClose) {
    FileHandle file = OpenAndChange();
    ASSERT_EQ(platform::SetFileTime("A:\\DATA.BIN", 0x5A210000), platform::dosOk);
    ASSERT_EQ(platform::CloseFile(file), platform::dosOk);
    std::uint32_t time = 0;
    ASSERT_EQ(platform::GetFileTime("A:\\DATA.BIN", time), platform::dosOk);
    EXPECT_EQ(time, 0x5A210000u);
}

TEST_F(DiskCache, TwoHandlesOnOneFileSeeEachOthersWrites) {
    FileHandle first = OpenAndChange();
    FileHandle second;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, second), platform::dosOk);
    char bytes[3];
    std::uint32_t got = 0;
    EXPECT_EQ(platform::ReadFileAt(second, 100, bytes, 3, got), platform::dosOk);
    EXPECT_EQ(std::string(bytes, got), "NEW");
    EXPECT_EQ(platform::WriteFileAt(second, 200, "TWO", 3), platform::dosOk);
    EXPECT_EQ(platform::ReadFileAt(first, 200, bytes, 3, got), platform::dosOk);
    EXPECT_EQ(std::string(bytes, got), "TWO");
    EXPECT_EQ(platform::WriteFileAt(first, 300, "ONE", 3), platform::dosOk);
    EXPECT_EQ(platform::ReadFileAt(second, 300, bytes, 3, got), platform::dosOk);
    EXPECT_EQ(std::string(bytes, got), "ONE");
    EXPECT_EQ(platform::CloseFile(first), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(second), platform::dosOk);

    // A file made anew over a cached one: the cached changes go out first,
    // then the file is empty for both.
    first = OpenAndChange();
    FileHandle created;
    ASSERT_EQ(platform::CreateFile("A:\\DATA.BIN", created), platform::dosOk);
    EXPECT_EQ(platform::ReadFileAt(first, 0, bytes, 3, got), platform::dosOk);
    EXPECT_EQ(got, 0u);
    std::uint32_t size = 99;
    EXPECT_EQ(platform::FileSize(first, size), platform::dosOk);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(platform::CloseFile(created), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(first), platform::dosOk);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), "");
}

// More than the pool holds, written and read back record by record in an
// order that makes blocks leave the pool and come back.
TEST_F(DiskCache, AFileLargerThanThePool) {
    constexpr std::uint32_t record = 512;
    constexpr std::uint32_t records = (poolBlocks + 64) * (blockBytes / record);
    std::string expected(static_cast<std::size_t>(records) * record, '\0');
    MakeFile("a/big.bin", expected.substr(0, 3 * blockBytes + 17));
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\BIG.BIN", OpenMode::readWrite, file), platform::dosOk);
    std::vector<char> bytes(record);
    for (std::uint32_t pass = 0; pass < 2; ++pass) {
        for (std::uint32_t k = 0; k < records; ++k) {
            // Forward in the first pass, from both ends in the second.
            std::uint32_t r = pass == 0 ? k : (k % 2 == 0 ? k / 2 : records - 1 - k / 2);
            std::fill(bytes.begin(), bytes.end(), static_cast<char>('a' + (r + pass) % 26));
            ASSERT_EQ(platform::WriteFileAt(file, r * record, bytes.data(), record),
                      platform::dosOk);
            expected.replace(static_cast<std::size_t>(r) * record, record, bytes.data(), record);
        }
    }
    std::uint32_t size = 0;
    EXPECT_EQ(platform::FileSize(file, size), platform::dosOk);
    EXPECT_EQ(size, records * record);
    for (std::uint32_t r = records; r-- > 0;) {
        std::uint32_t got = 0;
        ASSERT_EQ(platform::ReadFileAt(file, r * record, bytes.data(), record, got),
                  platform::dosOk);
        ASSERT_EQ(std::string(bytes.data(), got), expected.substr(r * record, record)) << r;
    }
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(testsupport::ReadBytes(Host("a/big.bin")) == expected);
}

// The pool's blocks pass from a closed file to the next one: what a block
// held for the one before never shows in the next, and a gap written past the
// end reads as zeros.
TEST_F(DiskCache, BlocksOfAClosedFileServeTheNextOneAfresh) {
    MakeFile("a/first.bin", std::string(3 * blockBytes, 'a'));
    MakeFile("a/second.bin", "0123456789");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        FileHandle file;
        ASSERT_EQ(platform::OpenFile("A:\\FIRST.BIN", OpenMode::readWrite, file), platform::dosOk);
        std::vector<char> bytes(3 * blockBytes);
        std::uint32_t got = 0;
        ASSERT_EQ(platform::ReadFileAt(file, 0, bytes.data(), 3 * blockBytes, got),
                  platform::dosOk);
        EXPECT_EQ(got, 3 * blockBytes);
        ASSERT_EQ(platform::WriteFileAt(file, blockBytes + 5, "B", 1), platform::dosOk);
        ASSERT_EQ(platform::CloseFile(file), platform::dosOk);

        ASSERT_EQ(platform::OpenFile("A:\\SECOND.BIN", OpenMode::readWrite, file), platform::dosOk);
        ASSERT_EQ(platform::ReadFileAt(file, 0, bytes.data(), blockBytes, got), platform::dosOk);
        EXPECT_EQ(std::string(bytes.data(), got), "0123456789");
        ASSERT_EQ(platform::WriteFileAt(file, blockBytes + 100, "X", 1), platform::dosOk);
        ASSERT_EQ(platform::ReadFileAt(file, 0, bytes.data(), blockBytes + 101, got),
                  platform::dosOk);
        const std::string expected = "0123456789" + std::string(blockBytes + 90, '\0') + "X";
        EXPECT_TRUE(std::string(bytes.data(), got) == expected);
        ASSERT_EQ(platform::CloseFile(file), platform::dosOk);
        EXPECT_TRUE(testsupport::ReadBytes(Host("a/second.bin")) == expected);
        MakeFile("a/second.bin", "0123456789");
    }
    std::string first(3 * blockBytes, 'a');
    first[blockBytes + 5] = 'B';
    EXPECT_TRUE(testsupport::ReadBytes(Host("a/first.bin")) == first);
}

// A file of one byte that grows past what the pool holds, beside another
// cached file whose changes must outlive the blocks taken from it.
TEST_F(DiskCache, AFileThatGrowsFarPastItsSizeAtTheOpen) {
    MakeFile("a/tiny.bin", "t");
    FileHandle tiny, other;
    ASSERT_EQ(platform::OpenFile("A:\\TINY.BIN", OpenMode::readWrite, tiny), platform::dosOk);
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, other), platform::dosOk);
    ASSERT_EQ(platform::WriteFileAt(other, 10, "kept", 4), platform::dosOk);
    constexpr std::uint32_t chunk = 4096;
    constexpr std::uint32_t chunks = (poolBlocks + 40) * (blockBytes / chunk);
    std::string expected(static_cast<std::size_t>(chunks) * chunk + 1, '\0');
    expected[0] = 't';
    std::vector<char> bytes(chunk);
    for (std::uint32_t k = 0; k < chunks; ++k) {
        std::fill(bytes.begin(), bytes.end(), static_cast<char>('a' + k % 26));
        ASSERT_EQ(platform::WriteFileAt(tiny, 1 + k * chunk, bytes.data(), chunk), platform::dosOk);
        expected.replace(1 + static_cast<std::size_t>(k) * chunk, chunk, bytes.data(), chunk);
    }
    std::uint32_t size = 0;
    EXPECT_EQ(platform::FileSize(tiny, size), platform::dosOk);
    EXPECT_EQ(size, expected.size());
    for (std::uint32_t k = 0; k < chunks; k += 97) {
        std::uint32_t got = 0;
        ASSERT_EQ(platform::ReadFileAt(tiny, k * chunk, bytes.data(), chunk, got), platform::dosOk);
        ASSERT_EQ(std::string(bytes.data(), got), expected.substr(k * chunk, chunk)) << k;
    }
    EXPECT_EQ(platform::CloseFile(tiny), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(other), platform::dosOk);
    EXPECT_TRUE(testsupport::ReadBytes(Host("a/tiny.bin")) == expected);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")),
              std::string(10, '.') + "kept" + std::string(986, '.'));
}

TEST_F(DiskCache, AWriteBackThatFailsIsTheErrorOfTheCallThatCausedIt) {
    {
        SizeLimit limit(4096);
        FileHandle file;
        ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, file), platform::dosOk);
        EXPECT_EQ(platform::WriteFileAt(file, 8000, "x", 1), platform::dosOk) << "held";
        EXPECT_EQ(platform::CloseFile(file), platform::rtDiskWriteError);
        EXPECT_EQ(file.slot, -1);
    }
    {
        // One byte in each of the pool's blocks and one more: the oldest
        // block, past the limit, must make room and cannot be written.
        SizeLimit limit(4096);
        FileHandle file;
        ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, file), platform::dosOk);
        for (std::uint32_t b = 1; b <= poolBlocks; ++b)
            ASSERT_EQ(platform::WriteFileAt(file, b * blockBytes, "x", 1), platform::dosOk) << b;
        char byte = 0;
        std::uint32_t got = 0;
        EXPECT_EQ(platform::ReadFileAt(file, 0, &byte, 1, got), platform::rtDiskWriteError);
        // The other blocks it holds lie past the limit as well; the close is
        // not what this case is about.
        (void)platform::CloseFile(file);
    }
}

// A program that changes data.bin through the cache and ends without closing
// it, in the way given.
std::function<void()> programEnd;

void ChangeAndEnd() {
    FileHandle file;
    platform::Check(platform::OpenFile("A:\\DATA.BIN", OpenMode::readWrite, file));
    platform::Check(platform::WriteFileAt(file, 100, "NEW", 3));
    programEnd();
}

[[noreturn]] void RunChangeAndEnd(std::function<void()> end) {
    programEnd = std::move(end);
    char name[] = "cachetest";
    char* argv[] = {name, nullptr};
    std::exit(platform::RunProgram(1, argv, ChangeAndEnd));
}

TEST_F(DiskCache, WrittenBackWhenTheProgramEnds) {
    struct Case {
        const char* what;
        std::function<void()> end;
        int exitCode;
    };
    const Case cases[] = {
        {"normal end", [] {}, 0},
        {"Halt", [] { platform::Halt(7); }, 7},
        {"the error report", [] { platform::RunError(platform::rtDiskReadError); }, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile("a/data.bin", std::string(1000, '.'));
        EXPECT_EXIT(RunChangeAndEnd(c.end), ::testing::ExitedWithCode(c.exitCode), "");
        EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), Changed());
    }
}

TEST_F(DiskCache, AWriteBackThatFailsAtTheEndIsTheErrorReport) {
    EXPECT_EXIT(
        {
            SizeLimit limit(4096);
            RunChangeAndEnd([] {
                FileHandle file;
                platform::Check(platform::OpenFile("A:\\OTHER.TXT", OpenMode::readWrite, file));
                platform::Check(platform::WriteFileAt(file, 8000, "x", 1));
            });
        },
        ::testing::ExitedWithCode(platform::rtDiskWriteError), "Runtime error 101");
    // What could be written is on the disk.
    EXPECT_EQ(testsupport::ReadBytes(Host("a/data.bin")), Changed());
}

} // namespace
} // namespace filestest
