// Paths no careful program builds, given to every file service: each answers
// with a DOS error (or does what DOS does), and nothing happens outside the
// drives' roots.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/text_file.h"
#include "tests/platform_files/files_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace filestest {
namespace {

using platform::dosAccessDenied;
using platform::DosError;
using platform::dosFileNotFound;
using platform::dosInvalidDrive;
using platform::dosNoMoreFiles;
using platform::dosOk;
using platform::dosPathNotFound;
using Names = std::vector<std::string>;

// Hands malformed, overlong and climbing paths to the file services and compares each answer with
// an expected DOS error. SetUp keeps both drive roots inside one directory, root, and makes \SUB
// on A: the current directory, so relative paths start one level below a root. Three tests go
// through tables for opening, searching and making entries. The last one runs a whole series of
// services on each path and then looks at root itself, where anything that climbed out of a drive
// would have landed.
class OddPaths : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("root/a/file.txt", "x");
        MakeFile("root/a/SUB/in.txt", "y");
        MakeFile("root/a/sub dir/x.txt");
        // Nine characters before the dot, one too many for 8.3: DOS sees it as LONGNA~1.TXT, and
        // LONGNAME.TXT does not reach it.
        MakeFile("root/a/longname9.txt");
        // Bytes that are not valid UTF-8, so DOS sees them unchanged, and they happen to be the
        // CP850 name the tests write.
        MakeFile("root/a/\x82T\x82.TXT", "cp850");
        MakeDir("root/c");
        MapDrives("A=" + Host("root/a").string() + ";C=" + Host("root/c").string());
        ChangeTo("root/a/SUB");
    }
};

// Longer than the 255 bytes that common host file systems allow for one name, so it would fail on
// the host if it were passed on uncut.
const std::string longComponent(300, 'N');
// Longer than the 4096 bytes Linux allows for a path, yet to DOS it is just the root.
const std::string manySeparators(5000, '\\');

// The error depends on where the path breaks off. A path that ends at a directory is denied, a
// missing last name is a file not found, and a missing directory on the way is a path not found.
TEST_F(OddPaths, OpenGivesTheDosAnswer) {
    struct Case {
        std::string path;
        DosError error;
    };
    const Case cases[] = {
        {"", dosPathNotFound},
        {"C:", dosAccessDenied}, // C:'s current directory, its root
        {"A:", dosAccessDenied}, // A:'s current directory, \SUB
        {"\\", dosAccessDenied},
        {"\\\\", dosAccessDenied},
        {manySeparators, dosAccessDenied},
        {"..\\..\\..", dosAccessDenied},
        {"..\\..\\..\\FILE.TXT", dosOk}, // never above the root
        {"A:\\.\\.\\..\\SUB\\IN.TXT", dosOk},
        {"..", dosAccessDenied},
        {".", dosAccessDenied},
        {"IN.TXT", dosOk},
        {"SUB DIR", dosFileNotFound},
        {"A:\\SUB DIR\\X.TXT", dosOk}, // a long name as written names its entry
        {"A:\\ FILE.TXT", dosFileNotFound},
        {"A:\\LONGNAME9.TXT", dosOk},
        {"A:\\LONGNAME.TXT", dosFileNotFound}, // longname9.txt's 8.3 name is its alias
        {"A:\\LONGNA~1.TXT", dosOk},
        {"A:\\LONGNAME9\\X", dosPathNotFound},
        {"A:\\FILE.TXT.", dosFileNotFound},
        {"A:\\FILE.", dosFileNotFound},
        {"A:\\FILE.TXTX", dosOk}, // the extension cut to three
        {"A:\\*.*", dosFileNotFound},
        {"*.*", dosFileNotFound},
        {"A:\\FI?E.TXT", dosFileNotFound},
        {"A:\\\x82T\x82.TXT", dosOk}, // a host name that is no UTF-8: its bytes
        {"a:\\\x82t\x82.txt", dosOk},
        {"A:\\\x90T\x90.TXT", dosFileNotFound},
        {"A:\\" + longComponent, dosFileNotFound},
        {"A:\\" + longComponent + "\\X", dosPathNotFound},
        {"A::", dosFileNotFound},
        {":", dosFileNotFound},
        {"\\\\SERVER\\SHARE\\FILE.TXT", dosPathNotFound},
        {"B:\\FILE.TXT", dosInvalidDrive},
        {"b:", dosInvalidDrive},
        {"@:\\FILE.TXT", dosPathNotFound}, // "@:" is no drive, and no directory name
        {std::string("A:\\FILE\0.TXT", 12), dosFileNotFound},
    };
    for (const Case& c : cases) {
        platform::FileHandle file;
        // The file name is cut to 40 characters in the message, since some of these paths run to
        // hundreds or thousands.
        EXPECT_EQ(platform::OpenFile(c.path, platform::OpenMode::readOnly, file), c.error)
            << c.path.substr(0, 40);
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
    }
}

TEST_F(OddPaths, SearchGivesTheDosAnswer) {
    struct Case {
        std::string pattern;
        DosError error;
        // The names in the order the search must give them; empty where FindFirst itself fails.
        Names names;
    };
    // A subdirectory lists . and .. first, while a root has neither. The pattern * has no
    // extension and so finds just the two directories, and a long directory name works in the
    // middle of a pattern.
    const Case cases[] = {
        {"", dosPathNotFound, {}},
        {"\\", dosPathNotFound, {}},
        {"C:", dosPathNotFound, {}},
        {"*.*", dosOk, {".", "..", "IN.TXT"}},
        {"A:\\*.*", dosOk, {"FILE.TXT", "LONGNA~1.TXT", "SUB", "SUBDIR~1", "\x82T\x82.TXT"}},
        {"..\\..\\..\\*.*",
         dosOk,
         {"FILE.TXT", "LONGNA~1.TXT", "SUB", "SUBDIR~1", "\x82T\x82.TXT"}},
        {"A:\\*", dosOk, {"SUB", "SUBDIR~1"}},
        {"A:\\????????.???",
         dosOk,
         {"FILE.TXT", "LONGNA~1.TXT", "SUB", "SUBDIR~1", "\x82T\x82.TXT"}},
        {"A:\\*.TXT", dosOk, {"FILE.TXT", "LONGNA~1.TXT", "\x82T\x82.TXT"}},
        {"A:\\LONG*.*", dosOk, {"LONGNA~1.TXT"}},
        {"A:\\SUB DIR\\*.*", dosOk, {".", "..", "X.TXT"}},
        {"A:\\" + longComponent, dosNoMoreFiles, {}},
        {"A:\\" + longComponent + "\\*.*", dosPathNotFound, {}},
        {"B:\\*.*", dosInvalidDrive, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 40));
        platform::SearchRec search;
        DosError error = platform::FindFirst(c.pattern, platform::attrDirectory, search);
        // Only the answer of FindFirst is compared. The loop below then uses error for FindNext
        // and stops at the first answer that is not dosOk.
        EXPECT_EQ(error, c.error);
        Names names;
        while (error == dosOk) {
            names.push_back(search.entry.name);
            error = platform::FindNext(search);
        }
        EXPECT_EQ(names, c.names);
    }
}

// An existing long name can be written to, but a new entry must fit DOS rules: too many characters
// are cut, while a space or a wildcard is refused as a path not found.
TEST_F(OddPaths, NewEntriesTakeDosNamesOrAreRefused) {
    struct Case {
        std::string path;
        DosError error;
        const char* made; // host entry made, below the root of A:
    };
    // The cases run in order on one tree. ..\..\..\Up.txt below \SUB stops at the root, so the
    // file lands in root/a, and SUB DIR\X.TXT reaches the existing sub dir/x.txt instead of making
    // a second file.
    const Case cases[] = {
        {"", dosPathNotFound, nullptr},
        {"A:\\", dosAccessDenied, nullptr},
        {"C:", dosAccessDenied, nullptr},
        {"A:\\.", dosAccessDenied, nullptr},
        {"A:\\SUB", dosAccessDenied, nullptr},
        {"A:\\NEW FILE.TXT", dosPathNotFound, nullptr},
        {"A:\\*.*", dosPathNotFound, nullptr},
        {"A:\\NINECHARS.TXT", dosOk, "NINECHAR.TXT"},
        {"A:\\Trail.", dosOk, "Trail"},
        {"A:\\SUB\\..\\..\\..\\Up.txt", dosOk, "Up.txt"},
        {"A:\\\x82t\x82.NEW", dosOk, "\xC3\xA9t\xC3\xA9.NEW"}, // the host name in UTF-8
        {"A:\\SUB DIR\\X.TXT", dosOk, "sub dir/x.txt"},        // by its long name
        {"A:\\SUB DIR\\NEW FILE.TXT", dosPathNotFound, nullptr},
        {"B:\\X.TXT", dosInvalidDrive, nullptr},
    };
    for (const Case& c : cases) {
        platform::FileHandle file;
        EXPECT_EQ(platform::CreateFile(c.path, file), c.error) << c.path;
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
        // A null made stands for a refused create, which has no host entry to look for.
        if (c.made) {
            EXPECT_TRUE(std::filesystem::is_regular_file(Host("root/a") / c.made)) << c.made;
        }
    }
    EXPECT_EQ(platform::MakeDirectory("A:\\NEW DIR"), dosPathNotFound);
    // Two steps up from \SUB would pass the root but stop there, and the name is cut to its first
    // 8 characters with its case kept.
    EXPECT_EQ(platform::MakeDirectory("..\\..\\LongDirectory"), dosOk);
    EXPECT_TRUE(std::filesystem::is_directory(Host("root/a/LongDire")));
    // The refusal must leave FILE.TXT in place, because the next rename uses it as its source.
    EXPECT_EQ(platform::RenameFile("A:\\FILE.TXT", "A:\\*.*"), dosPathNotFound);
    EXPECT_EQ(platform::RenameFile("A:\\FILE.TXT", "..\\..\\..\\Renamed.Txt"), dosOk);
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("root/a/Renamed.Txt")));
}

// Every service with every odd path: a DOS error number, no crash, no hang,
// and nothing made or removed outside the drives.
TEST_F(OddPaths, EveryServiceAnswersEveryPath) {
    // Mixes directories, wildcards, control and high bytes, files used as directories, and
    // climbing paths with either kind of slash. The length given with "\0" makes a string of one
    // zero byte where the literal alone would give an empty one.
    const std::vector<std::string> paths = {"",
                                            "C:",
                                            "A:",
                                            "\\",
                                            "..\\..\\..",
                                            "..\\..\\..\\x.txt",
                                            "SUB DIR",
                                            "A:\\SUB DIR\\X",
                                            "NINECHARS.TXT",
                                            "TRAIL.",
                                            "TRAIL..",
                                            "*.*",
                                            "A:\\*.*",
                                            "\x80\x9F\xE0\xFF.\xFF",
                                            "A:\\\xFF\\\xFF",
                                            "A:\\SUB\\IN.TXT\\..",
                                            "A:\\FILE.TXT\\X",
                                            manySeparators,
                                            longComponent,
                                            "/../../../etc/passwd",
                                            "A:/../../x",
                                            "\t",
                                            std::string("\0", 1),
                                            "?:\\X"};
    // Which of these answers comes back is left open here; the tables above pin down single cases.
    // A number outside this set fails.
    const std::set<DosError> dosAnswers = {
        dosOk,           dosFileNotFound, dosPathNotFound,           dosAccessDenied,
        dosInvalidDrive, dosNoMoreFiles,  platform::dosNotSameDevice};
    // The tree is not set up again between paths, so each path meets whatever the earlier ones
    // made, renamed or deleted.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.substr(0, 40));
        std::vector<DosError> answers;
        platform::FileHandle file;
        answers.push_back(platform::OpenFile(path, platform::OpenMode::readWrite, file));
        // Closed before the same handle variable is used for the create below, and before the path
        // is renamed and deleted.
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
        answers.push_back(platform::CreateFile(path, file));
        if (file.slot >= 0) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
        platform::TextFile text;
        answers.push_back(platform::OpenTextRead(path, text));
        (void)platform::CloseTextFile(text); // whether or not the path opened
        platform::SearchRec search;
        answers.push_back(platform::FindFirst(path, 0x3F, search));
        std::uint8_t attributes = 0;
        std::uint32_t time = 0;
        answers.push_back(platform::GetFileAttributes(path, attributes));
        answers.push_back(platform::SetFileAttributes(path, platform::attrArchive));
        answers.push_back(platform::GetFileTime(path, time));
        answers.push_back(platform::SetFileTime(path, 0x21000000));
        answers.push_back(platform::MakeDirectory(path));
        // Moves the entry away and back again, so that where both renames succeed DeleteFile finds
        // it under its own path.
        answers.push_back(platform::RenameFile(path, "A:\\MOVED.TXT"));
        answers.push_back(platform::RenameFile("A:\\MOVED.TXT", path));
        // Comes last, since the services before it need the entry that CreateFile or MakeDirectory
        // may have made.
        answers.push_back(platform::DeleteFile(path));
        for (DosError answer : answers)
            EXPECT_TRUE(dosAnswers.count(answer)) << answer;
    }
    std::set<std::string> top;
    for (const auto& entry : std::filesystem::directory_iterator(Host("root")))
        top.insert(entry.path().filename().string());
    // Just the two drive roots from SetUp. A path such as ..\..\..\x.txt that got above its root
    // would have left a further entry here, and a removed root would be missing.
    EXPECT_EQ(top, (std::set<std::string>{"a", "c"}));
}

} // namespace
} // namespace filestest
