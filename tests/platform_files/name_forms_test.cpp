// How a written name is read, the same way by a search and by an open, and
// host names in UTF-8 seen by DOS as CP850 bytes, both ways.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/text_file.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace filestest {
namespace {

using platform::DosError;
using platform::dosFileNotFound;
using platform::dosNoMoreFiles;
using platform::dosOk;
using Names = std::vector<std::string>;

// Puts host names of several encodings into one directory and checks what DOS makes of them. SetUp
// makes the files on A: and leaves B: empty for entries made through the services. The first test
// sends each written name through a search, an open and a text open, which must agree; the second
// lists A: as DOS sees it; the third makes entries on B: by CP850 names and looks at them from
// both sides.
class NameForms : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/text.txt", "text");
        MakeFile("a/noext", "no extension");
        MakeFile("a/longname.txt");
        MakeFile("a/été.txt", "UTF-8");
        MakeFile("a/MÄDCHEN.TXT");
        MakeFile("a/\xE9t\xE9.lat", "Latin-1"); // no UTF-8: the bytes as they stand
        MakeFile("a/中.txt");                   // UTF-8 outside CP850: its bytes too
        // Length is counted in CP850 characters, not in host bytes: seven accented letters are 14
        // bytes in UTF-8 and still fit into 8.
        MakeFile("a/ééééééé.txt");              // 7 characters in CP850
        // One character too many, so it is listed under an alias that keeps the first six: six
        // bytes 82h and ~1.
        MakeFile("a/éééééééé9.txt");            // 9: no 8.3 name
        MakeFile("a/☺.txt");                    // a control byte's glyph is no CP850: its bytes
        MakeDir("b");
        MapLetters("AB");
    }

    // The mask 0x20 leaves directories out, which the third test relies on when it lists the root
    // of B:.
    Names SearchAll(const std::string& pattern) {
        Names names;
        platform::SearchRec search;
        for (DosError error = platform::FindFirst(pattern, 0x20, search); error == dosOk;
             error = platform::FindNext(search))
            names.push_back(search.entry.name);
        return names;
    }
};

TEST_F(NameForms, SearchAndOpenReadANameAlike) {
    struct Case {
        // The name as a program would write it, in CP850 bytes and without the drive.
        std::string name;
        std::string found; // "" for no such file
    };
    const Case cases[] = {
        {"text.txt", "TEXT.TXT"},
        {"TEXT.TXTX", "TEXT.TXT"}, // the extension cut to three
        {"text.txt.", ""},
        {"TEXT.TXT..", ""},
        {"TEXT .TXT", ""},
        {"TEXT.TXT ", ""},
        {"TEXT..TXT", ""},
        {"TEXT.T T", ""},
        {".TXT", ""},
        {"NOEXT.", "NOEXT"}, // one trailing dot: no extension
        {"noext", "NOEXT"},
        {"NOEXT..", ""},
        {"LONGNAME9.TXT", "LONGNAME.TXT"},
        {"\x82T\x82.TXT", "\x82T\x82.TXT"},
        {"\x82t\x82.txt", "\x82T\x82.TXT"},
        {"M\x8E"
         "DCHEN.TXT",
         "M\x8E"
         "DCHEN.TXT"},
        {"m\x84"
         "dchen.txt",
         ""}, // upper case is ASCII's: 84h is not 8Eh
        {"\xE9T\xE9.LAT", "\xE9T\xE9.LAT"},
        {"\xE4\xB8\xAD.TXT", "\xE4\xB8\xAD.TXT"},
        {"\x82\x82\x82\x82\x82\x82\x82.TXT", "\x82\x82\x82\x82\x82\x82\x82.TXT"},
        {"\x82\x82\x82\x82\x82\x82\x82\x82.TXT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SearchRec search;
        // The same string goes to all three services, so a difference in how one of them cuts or
        // folds a name shows up under the trace of that name.
        DosError searched = platform::FindFirst("A:\\" + c.name, 0x20, search);
        platform::FileHandle file;
        DosError opened = platform::OpenFile("A:\\" + c.name, platform::OpenMode::readOnly, file);
        // A slot of 0 or more marks an open handle, so names that were not found have nothing to
        // close.
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
        if (c.found.empty()) {
            // The services word a miss differently: a search says there are no more files, an open
            // that the file was not found.
            EXPECT_EQ(searched, dosNoMoreFiles);
            EXPECT_EQ(opened, dosFileNotFound);
        } else {
            EXPECT_EQ(searched, dosOk);
            // The search gives the entry's own name in capitals, not the name asked for: TEXT.TXTX
            // comes back as TEXT.TXT.
            EXPECT_EQ(search.entry.name, c.found);
            EXPECT_EQ(opened, dosOk);
        }
        platform::TextFile text;
        // Only success or failure is compared here, not the error number.
        EXPECT_EQ(platform::OpenTextRead("A:\\" + c.name, text) == dosOk, !c.found.empty());
        if (text.IsOpen()) {
            EXPECT_EQ(platform::CloseTextFile(text), platform::dosOk);
        }
    }
}

TEST_F(NameForms, HostNamesShowAsCp850) {
    // The list is in byte order of the DOS names, so names starting with 82h or above follow the
    // ASCII ones, and the tilde (7Eh) puts the alias before the name of seven 82h bytes.
    EXPECT_EQ(SearchAll("A:\\*.*"),
              (Names{"LONGNAME.TXT",
                     "M\x8E"
                     "DCHEN.TXT",
                     "NOEXT", "TEXT.TXT", "\x82T\x82.TXT", "\x82\x82\x82\x82\x82\x82~1.TXT",
                     "\x82\x82\x82\x82\x82\x82\x82.TXT", "\xE2\x98\xBA.TXT", "\xE4\xB8\xAD.TXT",
                     "\xE9T\xE9.LAT"}));
}

TEST_F(NameForms, MadeEntriesGetUtf8HostNamesAndAreFoundAgain) {
    platform::FileHandle file;
    ASSERT_EQ(platform::CreateFile("B:\\\x82T\x82.TXT", file), dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    ASSERT_EQ(platform::MakeDirectory("B:\\\x90T\x90"), dosOk);
    // The literal is split after \x9A because a hex escape takes in every hex digit that follows,
    // and the b and e of "ber" are such digits.
    ASSERT_EQ(platform::CreateFile("B:\\\x90T\x90\\\x9A"
                                   "ber.txt",
                                   file),
              dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    ASSERT_EQ(platform::RenameFile("B:\\\x82T\x82.TXT", "B:\\\xA4O\xA4O.TXT"), dosOk);

    // CP850 A4h is n with a tilde. The host gets the UTF-8 name, with the ASCII letters in the
    // case they were written in.
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("b/ñOñO.TXT")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("b/ÉTÉ/Über.txt")));
    // The directory made above is absent, since the mask does not ask for directories.
    EXPECT_EQ(SearchAll("B:\\*.*"), (Names{"\xA4O\xA4O.TXT"}));
    platform::SearchRec search;
    // With 0x10 the directory is included and comes first, as its 90h sorts before the file's A4h.
    ASSERT_EQ(platform::FindFirst("B:\\*.*", 0x10, search), dosOk);
    EXPECT_EQ(search.entry.name, "\x90T\x90");
    EXPECT_EQ(SearchAll("B:\\\x90T\x90\\*.*"), (Names{"\x9A"
                                                      "BER.TXT"}));
    // Lower-case t and a lower-case drive letter still match, but 90h and 9Ah are written exactly
    // as stored, because only ASCII letters are folded.
    ASSERT_EQ(platform::OpenFile("b:\\\x90t\x90\\\x9A"
                                 "BER.TXT",
                                 platform::OpenMode::readWrite, file),
              dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);

    ChangeTo("b/ÉTÉ");
    std::string directory;
    // The answer is the path below the root, with neither drive letter nor leading backslash, and
    // in CP850 again.
    ASSERT_EQ(platform::GetCurrentDirectory('B', directory), dosOk);
    EXPECT_EQ(directory, "\x90T\x90");
    // A pattern without drive or directory is looked up in the current directory and must give the
    // same as the full path below.
    EXPECT_EQ(SearchAll("*.TXT"), (Names{"\x9A"
                                         "BER.TXT"}));
    EXPECT_EQ(SearchAll("B:\\\x90T\x90\\*.TXT"), (Names{"\x9A"
                                                        "BER.TXT"}));
}

} // namespace
} // namespace filestest
