// Host names longer than 8.3: seen by DOS under short aliases, and opened by
// their own names as a long-name-aware DOS did.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "tests/platform_files/files_fixture.h"
#include "tests/support/console_log.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <vector>

namespace filestest {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using platform::dosOk;

// Fills a drive with host names that do not fit 8.3, beside some that do, and checks which alias
// each one gets and which written names reach it. Search turns a pattern into the list of names
// DOS sees, and Read turns a path into the file's bytes or an error text, so the tests can compare
// plain values. Aliases depend on what else is in the directory, so the numbers expected below
// hold only for exactly the files SetUp makes. The last test leaves the fixture and starts a whole
// program with a long name as its argument.
class LongNames : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/short.txt", "short");
        // A real name in the form of an alias. It occupies number 1, so longname-one.txt becomes
        // LONGNA~2.TXT and longname-two.txt LONGNA~3.TXT.
        MakeFile("a/LONGNA~1.TXT", "a real short name");
        MakeFile("a/longname-one.txt", "one");
        MakeFile("a/longname-two.txt", "two");
        MakeFile("a/my-long-notes.txt", "notes");
        MakeFile("a/My Long Notes.txt", "spaced");
        // Only the last dot parts off an extension: the others drop out, which gives ABC~1.D. In
        // the next name each plus becomes an underscore.
        MakeFile("a/a.b.c.d", "dots");
        MakeFile("a/+plus+.txt", "plus");
        MakeFile("a/.hidden", "a host's hidden file");
        MakeFile("a/Very Long Directory/inner.txt", "inner");
        // Ten names with the same first letters push the number to two digits, and the stem gives
        // up a letter for it: NUMBER~9, then NUMBE~10, both 8 characters.
        for (int n = 1; n <= 10; ++n)
            MakeFile("a/numbered-" + std::to_string(n) + ".txt", std::to_string(n));
        MapLetters("A");
    }
    // Collects names until a call answers something other than dosOk, so a search that fails at
    // once gives an empty list. Plain files are listed whatever the mask; attrDirectory adds the
    // directories.
    static Names Search(const std::string& pattern, std::uint8_t mask = platform::attrDirectory) {
        Names names;
        platform::SearchRec search;
        for (platform::DosError error = platform::FindFirst(pattern, mask, search); error == dosOk;
             error = platform::FindNext(search))
            names.push_back(search.entry.name);
        return names;
    }
    // Gives the error as text, such as "error 2", so that one table column can hold either
    // contents or a failure.
    static std::string Read(const std::string& path) {
        platform::FileHandle file;
        platform::DosError error = platform::OpenFile(path, platform::OpenMode::readOnly, file);
        if (error != dosOk)
            return "error " + std::to_string(error);
        char buffer[64];
        std::uint32_t got = 0;
        EXPECT_EQ(platform::ReadFile(file, buffer, sizeof buffer, got), platform::dosOk);
        EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        // Built from the count read, since ReadFile is given a bare buffer with no terminating
        // zero. Contents beyond 64 bytes would be cut.
        return std::string(buffer, got);
    }
};

// The expected order is the byte order of the aliases: the tilde sorts after R, so NUMBE~10
// follows NUMBER~9, and the underscore sorts after the capitals. The host's .hidden is not listed.
TEST_F(LongNames, ASearchListsThemUnderTheirAliases) {
    const Names all = {"ABC~1.D",      "LONGNA~1.TXT", "LONGNA~2.TXT", "LONGNA~3.TXT",
                       "MY-LON~1.TXT", "MYLONG~1.TXT", "NUMBER~1.TXT", "NUMBER~2.TXT",
                       "NUMBER~3.TXT", "NUMBER~4.TXT", "NUMBER~5.TXT", "NUMBER~6.TXT",
                       "NUMBER~7.TXT", "NUMBER~8.TXT", "NUMBER~9.TXT", "NUMBE~10.TXT",
                       "SHORT.TXT",    "VERYLO~1",     "_PLUS_~1.TXT"};
    EXPECT_EQ(Search("A:\\*.*"), all);
    // Stable: the same again, and when an entry with an 8.3 name is added.
    EXPECT_EQ(Search("A:\\*.*"), all);
    MakeFile("a/zz.txt");
    Names more = all;
    // ZZ.TXT belongs before _PLUS_~1.TXT, the last entry, hence the place one before the end.
    more.insert(more.end() - 1, "ZZ.TXT");
    EXPECT_EQ(Search("A:\\*.*"), more);
    EXPECT_EQ(Search("A:\\LONGNA~?.TXT"), (Names{"LONGNA~1.TXT", "LONGNA~2.TXT", "LONGNA~3.TXT"}));
    // A pattern without an extension matches only names that have none, which leaves the
    // directory.
    EXPECT_EQ(Search("A:\\*", platform::attrDirectory), (Names{"VERYLO~1"}));
}

TEST_F(LongNames, OpenedByAliasAndByLongName) {
    struct Case {
        const char* path;
        const char* bytes;
    };
    const Case cases[] = {
        {"A:\\LONGNA~1.TXT", "a real short name"},
        {"A:\\longna~2.txt", "one"},
        {"A:\\LONGNA~3.TXT", "two"},
        {"A:\\MY-LON~1.TXT", "notes"},
        {"A:\\MYLONG~1.TXT", "spaced"},
        // Numbered in the host names' byte order: numbered-10.txt is second.
        {"A:\\NUMBER~1.TXT", "1"},
        {"A:\\NUMBER~2.TXT", "10"},
        {"A:\\NUMBE~10.TXT", "9"},
        {"A:\\VERYLO~1\\INNER.TXT", "inner"},
        {"A:\\my-long-notes.txt", "notes"},
        {"A:\\MY-LONG-NOTES.TXT", "notes"},
        {"A:\\My Long Notes.txt", "spaced"},
        {"A:\\a.b.c.d", "dots"},
        {"A:\\+plus+.txt", "plus"},
        {"A:\\Very Long Directory\\inner.txt", "inner"},
        {"A:\\very long directory\\INNER.TXT", "inner"},
        // A long name that names nothing is cut to 8.3, as before.
        {"A:\\longname-three.txt", "error 2"},
        {"A:\\SHORT.TXTLONG", "short"},
        {"A:\\shortest.txt", "error 2"},
        {"A:\\no such directory\\inner.txt", "error 3"},
        {"A:\\.hidden", "error 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.path), c.bytes) << c.path;
    // A long name also works as a search pattern, but the entry found carries its alias.
    EXPECT_EQ(Search("A:\\my-long-notes.txt", 0), Names{"MY-LON~1.TXT"});
    EXPECT_EQ(Search("A:\\Very Long Directory", platform::attrDirectory), Names{"VERYLO~1"});
}

TEST_F(LongNames, RenamedAndDeletedByAlias) {
    // The new name is the one written, so the file has an 8.3 name on the host afterwards and
    // needs no alias.
    EXPECT_EQ(platform::RenameFile("A:\\LONGNA~3.TXT", "A:\\TWO.TXT"), dosOk);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/TWO.TXT")), "two");
    EXPECT_FALSE(fs::exists(Host("a/longname-two.txt")));
    EXPECT_EQ(platform::DeleteFile("A:\\_PLUS_~1.TXT"), dosOk);
    EXPECT_FALSE(fs::exists(Host("a/+plus+.txt")));
    EXPECT_EQ(platform::SetFileAttributes("A:\\VERYLO~1", platform::attrHidden), dosOk);
    // A made entry keeps its 8.3 name: a long one written is cut.
    platform::FileHandle file;
    // The stem is cut to 8 characters and the case stays as written: brand-new-file.txt becomes
    // brand-ne.txt.
    ASSERT_EQ(platform::CreateFile("A:\\brand-new-file.txt", file), dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(fs::is_regular_file(Host("a/brand-ne.txt")));
    // The real LONGNA~1.TXT keeps its name; the others are numbered anew.
    EXPECT_EQ(Read("A:\\LONGNA~1.TXT"), "a real short name");
    // Number 1 still belongs to the real file, so the one long name left over starts at 2.
    EXPECT_EQ(Read("A:\\LONGNA~2.TXT"), "one");
}

TEST(LongNameFromTheShell, TheTextReaderReadsIt) {
    testsupport::TempDir dir;
    // 18 bytes for the first line and 13 for the second, line ends included: the 31 looked for in
    // the log.
    testsupport::WriteBytes(dir / "my-long-notes.txt", "Hello long notes\r\nsecond line\r\n");
    testsupport::RunOptions options;
    options.workDir = dir.path();
    options.input = "\x1B";
    // The program is told to log to this file in the temporary directory, which is read back once
    // it has ended.
    options.env = {{"TIMBRALE_CONSOLE_LOG", (dir / "console.log").string()},
                   {"TIMBRALE_RUNTIME_DIR", (dir / "runtime").string()}};
    const auto run =
        testsupport::RunBinary(testsupport::Program("tmbtexte"), {"my-long-notes.txt"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string log = testsupport::ReadBytes(dir / "console.log");
    // The header names the file as DOS sees it, under its alias.
    EXPECT_NE(log.find("MY-LON~1.TXT, 31,"), std::string::npos) << log;
    EXPECT_NE(log.find("Hello long notes"), std::string::npos) << log;
}

} // namespace
} // namespace filestest
