// File attributes: read-only from the write bits, the others in
// user.DOSATTRIB as Samba and Wine keep them.
#include "platform/dos_files.h"
#include "tests/platform_files/files_fixture.h"

#include "platform/dos_search.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace filestest {
namespace {

// Gives the raw bytes of the attribute, built with the length getxattr returned, so the NULs
// inside Samba's form survive and two blobs can be compared whole. A failed read gives "none": no
// such attribute, no support for them, or a value longer than the 256 bytes of the buffer.
std::string StoredValue(const std::filesystem::path& file) {
    char buffer[256];
    ssize_t length = getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
    return length < 0 ? std::string("none") : std::string(buffer, static_cast<std::size_t>(length));
}

// Plants a value as another program would have left it. The flags of 0 create the attribute or
// replace one already there, so a test can store again and again on one file. The ASSERT leaves
// this helper but not the test that called it.
void Store(const std::filesystem::path& file, const std::string& value) {
    ASSERT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
}

// Samba's NDR form: text, version, version again, valid flags, attribute, time.
std::string SambaBlob(const std::string& text, std::uint16_t version, std::uint32_t attrib) {
    std::string blob = text;
    // The text ends with a NUL and is filled up to an even length, so the version starts at an
    // even offset: "0x2" takes 4 bytes, "0x20" takes 5 and a fill byte, and an empty text takes 2.
    blob.push_back('\0');
    if (blob.size() % 2)
        blob.push_back('\0');
    // Writes the lowest byte first whatever the host's byte order: put(0x24, 4) appends 24 00 00
    // 00.
    auto put = [&blob](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    put(version, 2);
    put(version, 4);
    put(1, 4);
    put(attrib, 4);
    // A fixed time, so that a blob built here again equals the stored one exactly when setting
    // attributes left the time alone.
    put(0x01D9123456789ABCull, 8);
    return blob;
}

class Attributes : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/file.txt", "x");
        MakeDir("a/dir");
        MapLetters("A");
    }
    // Starts from 0xFF, a value no test here expects, so a call that fails or leaves the result
    // unset cannot pass for a right answer. A failure is recorded and the test goes on.
    std::uint8_t Get(const std::string& path) {
        std::uint8_t attributes = 0xFF;
        EXPECT_EQ(platform::GetFileAttributes(path, attributes), platform::dosOk);
        return attributes;
    }
};

TEST_F(Attributes, ReadOnlyIsTheWriteBits) {
    EXPECT_EQ(Get("A:\\FILE.TXT"), platform::attrArchive);
    EXPECT_EQ(Get("A:\\DIR"), platform::attrDirectory);
    EXPECT_EQ(Get("A:\\"), platform::attrDirectory);
    // The mode before the change, to show below that the bits other than the write bits come
    // through unchanged.
    struct stat before {};
    ASSERT_EQ(stat(Host("a/file.txt").c_str(), &before), 0);
    ASSERT_EQ(platform::SetFileAttributes("A:\\FILE.TXT", platform::attrReadOnly | 0x20),
              platform::dosOk);
    struct stat info {};
    ASSERT_EQ(stat(Host("a/file.txt").c_str(), &info), 0);
    // 0222 is the write bit of owner, group and others: read-only has to clear all three.
    EXPECT_EQ(info.st_mode & 0222, 0u);
    // A plain file made read-only: only its write bits change, and nothing
    // is stored for the archive bit it already had.
    EXPECT_EQ(info.st_mode & ~0222u, before.st_mode & ~0222u);
    // Where extended attributes do not work StoredValue gives "none" in any case, so the check
    // would prove nothing there.
    if (XattrsWork()) {
        EXPECT_EQ(StoredValue(Host("a/file.txt")), "none");
    }
    EXPECT_EQ(Get("A:\\FILE.TXT"), platform::attrReadOnly | platform::attrArchive);
    ASSERT_EQ(platform::SetFileAttributes("A:\\FILE.TXT", platform::attrArchive), platform::dosOk);
    ASSERT_EQ(stat(Host("a/file.txt").c_str(), &info), 0);
    // On the way back the test asks for the owner's write bit alone and leaves open what group and
    // others get.
    EXPECT_NE(info.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(Get("A:\\FILE.TXT"), platform::attrArchive);
    std::uint8_t attributes = 0;
    // A name missing from a directory that exists is "file not found"; a missing directory on the
    // way is "path not found".
    EXPECT_EQ(platform::GetFileAttributes("A:\\NONE.TXT", attributes), platform::dosFileNotFound);
    EXPECT_EQ(platform::SetFileAttributes("A:\\NONE\\X", 0), platform::dosPathNotFound);
}

TEST_F(Attributes, TheOthersLiveInDosAttrib) {
    if (!XattrsWork())
        GTEST_SKIP() << "no extended attributes here";
    EXPECT_EQ(StoredValue(Host("a/file.txt")), "none");
    // Archive is left out of the call on purpose. A file with nothing stored reads as archive, so
    // its absence has to be stored too: hidden 0x2 and system 0x4 make 0x6.
    ASSERT_EQ(
        platform::SetFileAttributes("A:\\FILE.TXT", platform::attrHidden | platform::attrSystem),
        platform::dosOk);
    EXPECT_EQ(StoredValue(Host("a/file.txt")), "0x6") << "Wine's text form";
    EXPECT_EQ(Get("A:\\FILE.TXT"), platform::attrHidden | platform::attrSystem);
    ASSERT_EQ(platform::SetFileAttributes("A:\\DIR", platform::attrHidden), platform::dosOk);
    // The call passed hidden alone, but the stored value carries the directory bit as well: 0x10 |
    // 0x2 = 0x12.
    EXPECT_EQ(StoredValue(Host("a/dir")), "0x12");
    EXPECT_EQ(Get("A:\\DIR"), platform::attrHidden | platform::attrDirectory);

    // Writing to a file gives its archive bit back.
    platform::FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\FILE.TXT", platform::OpenMode::writeOnly, file),
              platform::dosOk);
    EXPECT_EQ(platform::WriteFile(file, "y", 1), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    // Read after the close: hidden and system are still there, and archive has joined them.
    EXPECT_EQ(Get("A:\\FILE.TXT"),
              platform::attrHidden | platform::attrSystem | platform::attrArchive);
}

TEST_F(Attributes, TheStoredFormsOfSambaAndWine) {
    if (!XattrsWork())
        GTEST_SKIP() << "no extended attributes here";
    struct Case {
        const char* what;
        std::string stored;
        std::uint8_t attributes;
    };
    // The text with a NUL gives its length of 4, as a plain literal would end before the NUL. 0x26
    // is hidden 0x2, system 0x4 and archive 0x20 together. In the version 5 row the 0x80 must not
    // reach the caller. Text that is no number reads as if nothing were stored: archive.
    const Case cases[] = {
        {"text", "0x22", platform::attrHidden | platform::attrArchive},
        {"text with NUL", std::string("0x4\0", 4), platform::attrSystem},
        {"upper-case hex", "0X26", 0x26},
        {"NDR version 3", SambaBlob("0x2", 3, 0x2), platform::attrHidden},
        {"NDR version 4, no text", SambaBlob("", 4, 0x24),
         platform::attrSystem | platform::attrArchive},
        {"NDR version 5", SambaBlob("", 5, 0x80 | 0x02), platform::attrHidden},
        {"garbage", "hello", platform::attrArchive},
    };
    for (const Case& c : cases) {
        Store(Host("a/file.txt"), c.stored);
        EXPECT_EQ(Get("A:\\FILE.TXT"), c.attributes) << c.what;
    }

    // Setting keeps Samba's form and its other fields.
    std::string blob = SambaBlob("", 5, 0x80 | 0x20);
    Store(Host("a/file.txt"), blob);
    ASSERT_EQ(platform::SetFileAttributes("A:\\FILE.TXT", platform::attrHidden), platform::dosOk);
    // The word goes from 0xA0 to 0x82: archive 0x20 makes way for hidden 0x02, while 0x80, the
    // empty text and the time stay.
    EXPECT_EQ(StoredValue(Host("a/file.txt")), SambaBlob("", 5, 0x80 | 0x02));
    Store(Host("a/file.txt"), SambaBlob("0x20", 3, 0x20));
    ASSERT_EQ(platform::SetFileAttributes("A:\\FILE.TXT", platform::attrSystem | 0x20),
              platform::dosOk);
    // Version 3 with a text keeps the attributes twice, and both places must change: 0x20 becomes
    // 0x24 in the text and in the word.
    EXPECT_EQ(StoredValue(Host("a/file.txt")), SambaBlob("0x24", 3, 0x24));

    // A blob just under 512 bytes whose text grows past them when it is
    // rewritten (its attribute word's high bits set): read whole after.
    std::string longBlob = SambaBlob("'!", 4, 0xFFFFFF80);
    // The text takes 4 bytes with its NUL and fill byte, the fields 22, so 482 bytes of filling
    // make 508. Five more bytes of text are then enough to pass 512.
    longBlob.append(508 - longBlob.size(), '\xFF');
    Store(Host("a/file.txt"), longBlob);
    // The word's low byte is 0x80, which holds none of the reported attributes. The result is 0
    // and not archive, so the word counted although the text is no number.
    EXPECT_EQ(Get("A:\\FILE.TXT"), 0);
    ASSERT_EQ(platform::SetFileAttributes("A:\\FILE.TXT", platform::attrHidden | 0x20),
              platform::dosOk);
    // With a size of 0 getxattr gives the value's length without reading it; StoredValue's buffer
    // would be too small here.
    ASSERT_GT(getxattr(Host("a/file.txt").c_str(), "user.DOSATTRIB", nullptr, 0), 512);
    EXPECT_EQ(Get("A:\\FILE.TXT"), platform::attrHidden | platform::attrArchive);
}

// ramfs keeps no extended attributes: there hidden, system and archive are
// not kept, files read as archive files, and setting attributes keeps only
// read-only (the write bits).
TEST_F(Attributes, WithoutExtendedAttributesOnlyReadOnlyIsKept) {
    MakeDir("a/plainfs");
    // Mounting needs privileges that an ordinary user's run lacks, hence the skip.
    if (mount("ramfs", Host("a/plainfs").c_str(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a file system without extended attributes here";
    MakeFile("a/plainfs/file.txt", "x");
    MakeDir("a/plainfs/dir");
    const std::string file = "A:\\PLAINFS\\FILE.TXT";
    // From here to the unmount the results are only gathered. An ASSERT that failed in between
    // would leave the test with the file system still mounted under the temporary directory.
    std::uint8_t before = Get(file);
    EXPECT_EQ(platform::SetFileAttributes(file, platform::attrHidden | platform::attrSystem),
              platform::dosOk);
    std::uint8_t hiddenAsked = Get(file);
    platform::SearchRec search;
    // Attribute 0 asks for neither hidden nor system files nor directories, so finding FILE.TXT
    // shows that the hidden bit did not stick.
    platform::DosError found = platform::FindFirst("A:\\PLAINFS\\*.*", 0, search);
    EXPECT_EQ(platform::SetFileAttributes(file, platform::attrReadOnly), platform::dosOk);
    std::uint8_t readOnlyAsked = Get(file);
    EXPECT_EQ(platform::SetFileAttributes(file, 0), platform::dosOk);
    std::uint8_t noneAsked = Get(file);
    EXPECT_EQ(platform::SetFileAttributes("A:\\PLAINFS\\DIR", platform::attrHidden),
              platform::dosOk);
    std::uint8_t directory = Get("A:\\PLAINFS\\DIR");
    // ramfs loses its content when unmounted, so everything the checks below need has been read by
    // now.
    umount(Host("a/plainfs").c_str());

    EXPECT_EQ(before, platform::attrArchive);
    EXPECT_EQ(hiddenAsked, platform::attrArchive);
    ASSERT_EQ(found, platform::dosOk) << "not hidden from a search";
    EXPECT_EQ(search.entry.name, "FILE.TXT");
    // Archive comes back although the call left it out: there is nowhere to store that it is off.
    EXPECT_EQ(readOnlyAsked, platform::attrReadOnly | platform::attrArchive);
    EXPECT_EQ(noneAsked, platform::attrArchive);
    EXPECT_EQ(directory, platform::attrDirectory);
}

} // namespace
} // namespace filestest
