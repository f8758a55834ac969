// Directory search: attribute masks, 8.3 visibility, entries and labels.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/files/file_attributes.h"
#include "tests/platform_files/files_fixture.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace filestest {
namespace {

using platform::DosError;

// Runs a whole search and returns the names in the order in which they were found. They are not
// sorted here, so the callers' lists check the order as well. A search that starts must end with
// dosNoMoreFiles, and any other error on the way is reported as a failure.
std::vector<std::string> SearchNames(const std::string& pattern, std::uint8_t mask,
                                     DosError* firstError = nullptr) {
    std::vector<std::string> names;
    platform::SearchRec search;
    DosError error = platform::FindFirst(pattern, mask, search);
    // Stored before the early return, so that a caller can tell a missing path from a search that
    // found nothing.
    if (firstError)
        *firstError = error;
    if (error != platform::dosOk)
        return names;
    while (error == platform::dosOk) {
        names.push_back(search.entry.name);
        error = platform::FindNext(search);
    }
    EXPECT_EQ(error, platform::dosNoMoreFiles);
    return names;
}

// The DOS attributes that host permissions can't express are kept in this extended attribute, as
// hexadecimal text.
void SetDosAttrib(const std::filesystem::path& file, const std::string& value) {
    ASSERT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
}

// One entry for each rule of the search: ordinary, read-only, hidden and system files, two names
// that need an alias, a label file and a directory with a file in it.
class DirectorySearch : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/plain.txt", "12345");
        MakeFile("a/Ro.txt", "ro");
        MakeReadOnly("a/Ro.txt");
        MakeFile("a/hidden.txt");
        MakeFile("a/system.sys");
        MakeFile("a/longfilename.txt");
        MakeFile("a/two.dots.txt");
        MakeFile("a/.label", "TIMBRALE #1\r\n");
        MakeFile("a/subdir/inner.pfl");
        MapLetters("A");
        xattrs = XattrsWork();
        // 0x22 is hidden with archive, 0x24 system with archive. Without extended attributes the
        // two files would look like ordinary ones.
        if (xattrs) {
            SetDosAttrib(Host("a/hidden.txt"), "0x22");
            SetDosAttrib(Host("a/system.sys"), "0x24");
        }
    }
    bool xattrs = false;
};

// The mask adds entries to the ordinary files and does not filter them: hidden files need 0x02,
// system files 0x04, directories 0x10. The read-only and archive bits change nothing, so RO.TXT is
// listed even with mask 0. The exception is 0x08 alone, which gives the label and nothing else.
TEST_F(DirectorySearch, TheMaskChoosesTheSpecialEntries) {
    if (!xattrs)
        GTEST_SKIP() << "no extended attributes here";
    using Names = std::vector<std::string>;
    struct Case {
        std::uint8_t mask;
        Names names;
    };
    // The label comes first and the rest follows in the order of the DOS names. In an alias the
    // extra dot is dropped before the name is cut: two.dots.txt becomes TWODOT~1.TXT. The .label
    // file is not listed as a file under any mask, and the root has no "." or ".." entries.
    const Case cases[] = {
        {0x00, Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "TWODOT~1.TXT"}},
        {0x01, Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "TWODOT~1.TXT"}},
        {0x20, Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "TWODOT~1.TXT"}},
        {0x02, Names{"HIDDEN.TXT", "LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "TWODOT~1.TXT"}},
        {0x04, Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "SYSTEM.SYS", "TWODOT~1.TXT"}},
        {0x10, Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "SUBDIR", "TWODOT~1.TXT"}},
        {0x16, Names{"HIDDEN.TXT", "LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "SUBDIR", "SYSTEM.SYS",
                     "TWODOT~1.TXT"}},
        {0x08, Names{"TIMBRALE. #1"}},
        {0x3F, Names{"TIMBRALE. #1", "HIDDEN.TXT", "LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "SUBDIR",
                     "SYSTEM.SYS", "TWODOT~1.TXT"}},
    };
    // The long names (longfilename.txt, two.dots.txt) under their aliases.
    for (const Case& c : cases)
        EXPECT_EQ(SearchNames("A:\\*.*", c.mask), c.names) << "mask " << int(c.mask);
}

TEST_F(DirectorySearch, PatternsAndMissingPlaces) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        std::uint8_t mask;
        DosError error;
        Names names;
    };
    // A directory that exists but holds no match gives dosNoMoreFiles; a missing directory, or a
    // file in its place, gives dosPathNotFound. Patterns are compared with the alias, so TWO.*
    // does not find TWODOT~1.TXT. Only a subdirectory has "." and "..", and only when the mask
    // asks for directories. The label belongs to the root, so a search for it in SUBDIR finds
    // nothing.
    const Case cases[] = {
        {"A:\\*.TXT", 0x10, platform::dosOk,
         Names{"LONGFI~1.TXT", "PLAIN.TXT", "RO.TXT", "TWODOT~1.TXT"}},
        {"a:/p*.*", 0x00, platform::dosOk, Names{"PLAIN.TXT"}},
        {"A:\\*", 0x10, platform::dosOk, Names{"SUBDIR"}},
        {"A:\\PLAIN.TXT", 0x00, platform::dosOk, Names{"PLAIN.TXT"}},
        {"A:\\plain.txt", 0x00, platform::dosOk, Names{"PLAIN.TXT"}},
        {"A:\\LONGFILE.TXT", 0x00, platform::dosNoMoreFiles, Names{}},
        {"A:\\TWO.*", 0x00, platform::dosNoMoreFiles, Names{}},
        {"A:\\*.DOC", 0x00, platform::dosNoMoreFiles, Names{}},
        {"A:\\SUBDIR\\*.*", 0x00, platform::dosOk, Names{"INNER.PFL"}},
        {"A:\\SUBDIR\\*.*", 0x10, platform::dosOk, Names{".", "..", "INNER.PFL"}},
        {"A:\\SUBDIR\\*.*", 0x08, platform::dosNoMoreFiles, Names{}},
        {"A:\\NOPE\\*.*", 0x00, platform::dosPathNotFound, Names{}},
        {"A:\\PLAIN.TXT\\*.*", 0x00, platform::dosPathNotFound, Names{}},
        {"B:\\*.*", 0x00, platform::dosInvalidDrive, Names{}},
    };
    for (const Case& c : cases) {
        DosError error = platform::dosOk;
        EXPECT_EQ(SearchNames(c.pattern, c.mask, &error), c.names) << c.pattern;
        EXPECT_EQ(error, c.error) << c.pattern;
    }
}

TEST_F(DirectorySearch, EntriesCarrySizeAttributesAndDateTime) {
    // The date is in the high word and the time in the low word. The year counts from 1980, so
    // 1995 is 15, and seconds are kept in twos, so 31 becomes 15 and reads back as 30.
    const std::uint32_t packed = ((15u << 9 | 6u << 5 | 15u) << 16) | (13u << 11 | 45u << 5 | 15u);
    // Times are converted in local time. A date before 1980 can't be stored and becomes the
    // earliest one, January 1, 1980: month 1 << 5 | day 1 is 0x21 in the high word, with a time of
    // zero.
    const struct {
        const char* what;
        time_t time;
        std::uint32_t dos;
    } dates[] = {
        {"1995-06-15 13:45:31", testsupport::LocalTime(1995, 6, 15, 13, 45, 31), packed},
        {"1980-03-02 10:20:30, kept", testsupport::LocalTime(1980, 3, 2, 10, 20, 30),
         ((0u << 9 | 3u << 5 | 2u) << 16) | (10u << 11 | 20u << 5 | 15u)},
        {"1980-01-01 00:00:00", testsupport::LocalTime(1980, 1, 1, 0, 0, 0), 0x00210000u},
        {"1979-12-31 23:59:58, before 1980", testsupport::LocalTime(1979, 12, 31, 23, 59, 58),
         0x00210000u},
        {"1970, before 1980", 0, 0x00210000u},
    };
    for (const auto& d : dates)
        EXPECT_EQ(platform::host::DosDateTime(d.time), d.dos) << d.what;

    // The time set here must come back unchanged both from the search and from GetFileTime. An
    // ordinary file without stored attributes counts as archive.
    ASSERT_EQ(platform::SetFileTime("A:\\PLAIN.TXT", packed), platform::dosOk);
    platform::SearchRec search;
    ASSERT_EQ(platform::FindFirst("A:\\PLAIN.TXT", 0, search), platform::dosOk);
    EXPECT_EQ(search.entry.name, "PLAIN.TXT");
    EXPECT_EQ(search.entry.size, 5u);
    EXPECT_EQ(search.entry.attributes, platform::attrArchive);
    EXPECT_EQ(search.entry.dosDateTime, packed);
    std::uint32_t read = 0;
    EXPECT_EQ(platform::GetFileTime("A:\\PLAIN.TXT", read), platform::dosOk);
    EXPECT_EQ(read, packed);

    ASSERT_EQ(platform::FindFirst("A:\\RO.TXT", 0, search), platform::dosOk);
    EXPECT_EQ(search.entry.attributes, platform::attrReadOnly | platform::attrArchive);
    // A directory is found only with 0x10 in the mask, even by its exact name. It has no archive
    // bit and its size is 0.
    ASSERT_EQ(platform::FindFirst("A:\\SUBDIR", 0x10, search), platform::dosOk);
    EXPECT_EQ(search.entry.attributes, platform::attrDirectory);
    EXPECT_EQ(search.entry.size, 0u);
}

TEST_F(DirectorySearch, OneEntryForNamesThatDifferInCaseOnly) {
    // "PLAIN.TXT" comes before "plain.txt" in byte order: it is the one
    // opened, and the one whose size, date and attributes a search gives.
    MakeFile("a/PLAIN.TXT", "the first one");
    // Size, attributes and date are all made different from those of plain.txt, so that a value
    // taken from the wrong file shows up.
    MakeReadOnly("a/PLAIN.TXT");
    struct timespec times[2] = {};
    // Leaves the access time alone; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = 804'000'000; // June 1995
    ASSERT_EQ(utimensat(AT_FDCWD, Host("a/PLAIN.TXT").c_str(), times, 0), 0);
    EXPECT_EQ(SearchNames("A:\\PLAIN.*", 0), std::vector<std::string>{"PLAIN.TXT"});
    platform::SearchRec search;
    // The lower case spelling is that of the other host file, yet the search still has to give
    // PLAIN.TXT, whose text is 13 bytes long.
    ASSERT_EQ(platform::FindFirst("A:\\plain.txt", 0, search), platform::dosOk);
    EXPECT_EQ(search.entry.size, 13u);
    EXPECT_EQ(search.entry.attributes, platform::attrReadOnly | platform::attrArchive);
    EXPECT_EQ(search.entry.dosDateTime, platform::host::DosDateTime(times[1].tv_sec));
    platform::FileHandle file;
    ASSERT_EQ(platform::OpenFile("A:\\plain.txt", platform::OpenMode::readOnly, file),
              platform::dosOk);
    char bytes[32] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(platform::ReadFile(file, bytes, sizeof bytes, got), platform::dosOk);
    EXPECT_EQ(std::string(bytes, got), "the first one");
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

// Only the first line of the file counts. It is put in upper case and cut to eleven characters,
// with a dot after the eighth if more follow: waytoolonglabel becomes WAYTOOLO.NGL, while 12345678
// gets no dot. An empty first line means no label, even if text follows on the second.
TEST_F(DirectorySearch, TheVolumeLabelInDosForm) {
    struct Case {
        const char* file; // nullptr: no .label
        const char* name; // nullptr: no label
    };
    const Case cases[] = {
        {"TIMBRALE #1\r\n", "TIMBRALE. #1"},
        {"timbrale #2", "TIMBRALE. #2"},
        {"short\nmore", "SHORT"},
        {"12345678", "12345678"},
        {"waytoolonglabel", "WAYTOOLO.NGL"},
        {"\r\nsecond", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Removed each time, because the last case needs the file to be absent and not merely
        // empty.
        std::filesystem::remove(Host("a/.label"));
        if (c.file)
            MakeFile("a/.label", c.file);
        platform::SearchRec search;
        DosError error = platform::FindFirst("A:\\*.*", platform::attrVolumeLabel, search);
        if (!c.name) {
            EXPECT_EQ(error, platform::dosNoMoreFiles) << (c.file ? c.file : "none");
            continue;
        }
        ASSERT_EQ(error, platform::dosOk) << c.file;
        EXPECT_EQ(search.entry.name, c.name);
        EXPECT_EQ(search.entry.attributes, platform::attrVolumeLabel);
        // The label is the only entry this mask gives, although the pattern matches the files too.
        EXPECT_EQ(platform::FindNext(search), platform::dosNoMoreFiles);
    }
}

} // namespace
} // namespace filestest
