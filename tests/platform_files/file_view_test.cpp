// In-place views of a file in the disk cache: they show the file's bytes,
// what is changed through them reaches the disk, and a view stays good while
// fewer blocks than the cache keeps have been used after it.
#include "platform/dos_files.h"
#include "platform/file_view.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filestest {
namespace {

using platform::FileHandle;
using platform::OpenMode;
using platform::viewBlockCount;
using platform::viewBlockSize;

class FileView : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MapLetters("A");
        // Block b holds the letter 'a' + b % 26 throughout.
        for (std::uint32_t b = 0; b < blocks; ++b)
            contents += std::string(viewBlockSize, static_cast<char>('a' + b % 26));
        MakeFile("a/big.bin", contents);
    }

    static constexpr std::uint32_t blocks = viewBlockCount + 20;
    std::string contents;
};

TEST_F(FileView, AViewShowsTheBytesAndWhatIsChangedThroughItIsWrittenBack) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\BIG.BIN", OpenMode::readWrite, file), platform::dosOk);
    std::uint8_t* bytes = nullptr;
    ASSERT_EQ(platform::ViewFileAt(file, 3 * viewBlockSize + 10, 6, false, bytes), platform::dosOk);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), "dddddd");

    // Kept while fewer blocks than the cache keeps are used after it: every
    // other block but one read once, then the change made through the view.
    ASSERT_EQ(platform::ViewFileAt(file, 5 * viewBlockSize, 4, true, bytes), platform::dosOk);
    std::vector<char> buffer(viewBlockSize);
    for (std::uint32_t b = 6; b < 6 + viewBlockCount - 1; ++b) {
        std::uint32_t got = 0;
        ASSERT_EQ(platform::ReadFileAt(file, b * viewBlockSize, buffer.data(), viewBlockSize, got),
                  platform::dosOk);
    }
    std::copy_n("VIEW", 4, bytes);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    contents.replace(5 * viewBlockSize, 4, "VIEW");
    EXPECT_TRUE(testsupport::ReadBytes(Host("a/big.bin")) == contents);
}

// A changed view of a block that stays in use keeps what is written through
// it while the changed blocks beside it leave the pool and are written back
// together: blocks 0 to 4 and 7 on changed, block 5 changed through a view
// and block 6 only read, both looked at again every eight blocks, and block
// 5 written through its first view between.
TEST_F(FileView, AChangedBlockInUseKeepsItsChangesWhileItsNeighboursGoBack) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\BIG.BIN", OpenMode::readWrite, file), platform::dosOk);
    std::uint8_t* kept = nullptr;
    ASSERT_EQ(platform::ViewFileAt(file, 5 * viewBlockSize, 4, true, kept), platform::dosOk);
    std::uint32_t turn = 0;
    for (std::uint32_t b = 0; b < blocks; ++b) {
        if (b == 5 || b == 6)
            continue;
        ASSERT_EQ(platform::WriteFileAt(file, b * viewBlockSize + 7, "N", 1), platform::dosOk);
        contents[b * viewBlockSize + 7] = 'N';
        if (++turn % 8 != 1)
            continue;
        std::uint8_t* again = nullptr;
        ASSERT_EQ(platform::ViewFileAt(file, 5 * viewBlockSize, 4, false, again), platform::dosOk);
        ASSERT_EQ(again, kept);
        ASSERT_EQ(platform::ViewFileAt(file, 6 * viewBlockSize, 4, false, again), platform::dosOk);
        const auto digit = static_cast<char>('0' + turn / 8 % 10);
        kept[turn / 8 % 4] = static_cast<std::uint8_t>(digit);
        contents[5 * viewBlockSize + turn / 8 % 4] = digit;
    }
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(testsupport::ReadBytes(Host("a/big.bin")) == contents);
}

TEST_F(FileView, OnlyOneBlockInsideTheFileAndOnlyAFileInTheCache) {
    FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\BIG.BIN", OpenMode::readWrite, file), platform::dosOk);
    std::uint8_t* bytes = nullptr;
    EXPECT_EQ(platform::ViewFileAt(file, viewBlockSize - 2, 4, false, bytes),
              platform::rtDiskReadError)
        << "across two blocks";
    EXPECT_EQ(platform::ViewFileAt(file, blocks * viewBlockSize - 2, 4, false, bytes),
              platform::rtDiskReadError)
        << "past the end";
    EXPECT_EQ(bytes, nullptr);
    FileHandle other;
    ASSERT_EQ(platform::OpenFile("A:\\BIG.BIN", OpenMode::readOnly, other), platform::dosOk);
    EXPECT_EQ(platform::ViewFileAt(file, 0, 4, false, bytes), platform::dosOk);
    EXPECT_EQ(bytes, nullptr) << "two handles: not cached";
    EXPECT_EQ(platform::ViewFileAt(other, 0, 4, true, bytes), platform::dosAccessDenied);
    EXPECT_EQ(platform::CloseFile(other), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_EQ(platform::ViewFileAt(file, 0, 4, false, bytes), platform::rtFileNotOpen);
}

} // namespace
} // namespace filestest
