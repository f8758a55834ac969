// The buffers of the files outside the disk cache: what a program writes is
// on the disk at every point where it must be, and every handle of a file
// reads what the others wrote.
#include "platform/dos_files.h"
#include "tests/platform_files/files_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace filestest {
namespace {

using platform::DosError;
using platform::dosOk;
using platform::FileHandle;
using platform::OpenMode;

class FileBuffers : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/other.txt", "other");
        MapLetters("A");
    }
    // Writes blocks of 512 bytes, 'a', 'b', 'c'..., as the installer's
    // copies do.
    static void WriteBlocks(const FileHandle& file, int blocks) {
        for (int i = 0; i < blocks; ++i) {
            std::string block(512, static_cast<char>('a' + i % 26));
            ASSERT_EQ(platform::WriteFile(file, block.data(), 512), dosOk);
        }
    }
    static std::string Blocks(int blocks) {
        std::string bytes;
        for (int i = 0; i < blocks; ++i)
            bytes += std::string(512, static_cast<char>('a' + i % 26));
        return bytes;
    }
};

TEST_F(FileBuffers, WhatIsWrittenIsOnTheDiskAtEachPointThatNeedsIt) {
    struct Case {
        const char* what;
        std::function<DosError(FileHandle&)> point;
    };
    const Case cases[] = {
        {"close", [](FileHandle& file) { return platform::CloseFile(file); }},
        {"a rename",
         [](FileHandle&) { return platform::RenameFile("A:\\OTHER.TXT", "A:\\O.TXT"); }},
        {"a delete", [](FileHandle&) { return platform::DeleteFile("A:\\OTHER.TXT"); }},
        {"a time set",
         [](FileHandle&) { return platform::SetFileTime("A:\\OTHER.TXT", 0x21000000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile("a/other.txt", "other");
        FileHandle file;
        ASSERT_EQ(platform::CreateFile("A:\\COPY.BIN", file), dosOk);
        WriteBlocks(file, 300); // beyond one buffer, and a part of the next
        std::uint32_t size = 0;
        EXPECT_EQ(platform::FileSize(file, size), dosOk);
        EXPECT_EQ(size, 300u * 512);
        EXPECT_EQ(c.point(file), dosOk);
        EXPECT_EQ(testsupport::ReadBytes(Host("a/COPY.BIN")), Blocks(300));
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), dosOk);
        }
        std::filesystem::remove(Host("a/O.TXT"));
    }
}

TEST_F(FileBuffers, EveryHandleReadsWhatTheOthersWrote) {
    MakeFile("a/data.bin", Blocks(200));
    FileHandle reader, writer;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, reader), dosOk);
    char bytes[512];
    std::uint32_t got = 0;
    // The reader has read ahead; the writer changes what it holds.
    ASSERT_EQ(platform::ReadFile(reader, bytes, 512, got), dosOk);
    EXPECT_EQ(std::string(bytes, got), std::string(512, 'a'));
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::writeOnly, writer), dosOk);
    ASSERT_EQ(platform::SeekFile(writer, 512), dosOk);
    ASSERT_EQ(platform::WriteFile(writer, std::string(512, 'Z').data(), 512), dosOk);
    ASSERT_EQ(platform::ReadFile(reader, bytes, 512, got), dosOk);
    EXPECT_EQ(std::string(bytes, got), std::string(512, 'Z'));
    // A write held back (it follows the last one) is read by the other
    // handle, and counts in its size.
    ASSERT_EQ(platform::WriteFileAt(writer, 1024, "held", 4), dosOk);
    ASSERT_EQ(platform::ReadFileAt(reader, 1024, bytes, 4, got), dosOk);
    EXPECT_EQ(std::string(bytes, got), "held");
    ASSERT_EQ(platform::WriteFileAt(writer, 200 * 512 - 4, "end.", 4), dosOk);
    ASSERT_EQ(platform::WriteFileAt(writer, 200 * 512, "more", 4), dosOk);
    std::uint32_t size = 0;
    ASSERT_EQ(platform::FileSize(reader, size), dosOk);
    EXPECT_EQ(size, 200u * 512 + 4);
    EXPECT_EQ(platform::CloseFile(writer), dosOk);
    EXPECT_EQ(platform::CloseFile(reader), dosOk);

    FileHandle both;
    ASSERT_EQ(platform::CreateFile("A:\\BOTH.BIN", both), dosOk);
    ASSERT_EQ(platform::WriteFile(both, "0123456789", 10), dosOk);
    ASSERT_EQ(platform::ReadFileAt(both, 2, bytes, 20, got), dosOk);
    EXPECT_EQ(std::string(bytes, got), "23456789");
    ASSERT_EQ(platform::WriteFile(both, "AB", 2), dosOk);
    ASSERT_EQ(platform::ReadFileAt(both, 8, bytes, 20, got), dosOk);
    EXPECT_EQ(std::string(bytes, got), "89AB");
    EXPECT_EQ(platform::CloseFile(both), dosOk);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/BOTH.BIN")), "0123456789AB");
}

TEST_F(FileBuffers, ReadsAheadFollowTheReadsAndNotFarBeyond) {
    MakeFile("a/data.bin", Blocks(400));
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\DATA.BIN", OpenMode::readOnly, file), dosOk);
    std::string read;
    char bytes[512];
    std::uint32_t got = 0;
    do {
        ASSERT_EQ(platform::ReadFile(file, bytes, sizeof bytes, got), dosOk);
        read.append(bytes, got);
    } while (got > 0);
    EXPECT_EQ(read, Blocks(400));
    // Reads here and there, each its own bytes.
    for (std::uint32_t at : {100000u, 5u, 150000u, 204799u, 204800u}) {
        ASSERT_EQ(platform::ReadFileAt(file, at, bytes, 3, got), dosOk);
        EXPECT_EQ(std::string(bytes, got), Blocks(400).substr(at, 3)) << at;
    }
    EXPECT_EQ(platform::CloseFile(file), dosOk);
}

} // namespace
} // namespace filestest
