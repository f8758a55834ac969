// DOS paths on host directories: 8.3 names, wildcards, the drive map and the
// resolution of each component.
#include "platform/dos_files.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/memory_drive.h"
#include "tests/platform_files/files_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace filestest {
namespace {

using platform::DosError;
namespace host = platform::host;

// IsDosName is a plain yes or no on a host name, with no cutting and no alias. "12345678.123" sits
// at both limits, while "longfilename.txt" and "A.TEXT" go past them. Case doesn't matter, and
// bytes above 0x7F are allowed: the "\xC3\x89T\xC3\x89" entry is five bytes long, so it fits in
// eight. A second dot, a trailing dot, a blank, a tab or a wildcard character makes the name
// invalid.
TEST(DosNames, OnlyValid83HostNamesExist) {
    struct Case {
        const char* hostName;
        bool valid;
    };
    const Case cases[] = {
        {"README.TXT", true},
        {"readme.txt", true},
        {"a", true},
        {"Std.pfl", true},
        {"12345678.123", true},
        {"$X~1!.{}", true},
        {"\xC3\x89T\xC3\x89", true},
        {".label", false},
        {".", false},
        {"..", false},
        {"longfilename.txt", false},
        {"A.TEXT", false},
        {"a.b.c", false},
        {"with space", false},
        {"NAME.", false},
        {"x+y", false},
        {"a;b", false},
        {"star*", false},
        {"q?", false},
        {"tab\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::IsDosName(c.hostName), c.valid) << c.hostName;
}

// Pattern and name both pass through FcbForm before FcbMatch compares them, so each side is cut
// and padded in the same way. "LONGNAMEX.TXT" loses its ninth letter and then matches
// LONGNAME.TXT. A pattern without a dot has a blank extension, which is why "*" matches TEST but
// not TEST.EXE.
TEST(DosNames, WildcardsMatchNameAndExtensionAsSeparateFields) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*", "TEST", true},
        {"*", "TEST.EXE", false},
        {"*.*", "TEST.EXE", true},
        {"*.*", "TEST", true},
        {"???T.???", "TEST", true},
        {"???T.???", "TEST.EXE", true},
        {"???T", "TESTS", false},
        {"????", "TES", true},
        {"T*.P?L", "TEST.PFL", true},
        {"*.PFL", "A.PF", false},
        {"*.PF", "A.PFL", false},
        {"AB*CD", "ABXYZ", true},
        {"test.exe", "TEST.EXE", true},
        {"TEST", "TEST.EXE", false},
        {"*.", "TEST", true},
        {"*.", "TEST.EXE", false},
        {"?", "AB", false},
        {"LONGNAMEX.TXT", "LONGNAME.TXT", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.PFL", "..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::FcbMatch(host::FcbForm(c.pattern), host::FcbForm(c.name)), c.matches)
            << c.pattern << " against " << c.name;
}

// Drive A is the directory a and drive C the empty directory c, both below the temporary
// directory; B stays unmapped for the invalid drive cases. The host names mix upper, lower and
// overlong spellings on purpose, because the tests reach them through DOS spellings. Several tests
// call MapDrives again, which replaces this map as a whole.
class DosPaths : public MappedDrives {
  protected:
    void SetUp() override {
        MappedDrives::SetUp();
        MakeFile("a/Annexe/Std.pfl", "std");
        MakeFile("a/Annexe/longfilename.txt", "long");
        MakeFile("a/Annexe/x.pfl", "x");
        MakeFile("a/readme.txt", "readme");
        MakeFile("a/sub/deep/f.dat", "f");
        MakeDir("c");
        // The lower case "c=" is deliberate: the tests use the drive as C.
        MapDrives("A=" + Host("a").string() + ";c=" + Host("c").string());
    }
};

// A result has two parts. The error tells whether the path leads to a directory and a usable last
// name; path.exists tells whether that last name is there. So A:\ANNEXE\LONGFILE.TXT gives dosOk
// with exists false, which lets a caller create the file, while a missing directory on the way
// gives dosPathNotFound.
TEST_F(DosPaths, ResolveComponentByComponent) {
    struct Case {
        const char* path;
        DosError error;
        const char* host; // below the temporary directory; "" when missing
    };
    // A ".." at the root stays at the root, and doubled separators and "." count for nothing. A
    // missing directory does no harm if a later ".." takes it back: SUB\A\B\C\D\E followed by five
    // ".." is SUB again, but SUB\DEEP\1\2\3\4\F.DAT fails. The long file is found by its full name
    // or by LONGFI~1.TXT, not by its name cut to eight letters. A digit before the colon is no
    // drive letter, so 1:\X is a bad path and not a bad drive.
    const Case cases[] = {
        {"A:\\ANNEXE\\STD.PFL", platform::dosOk, "a/Annexe/Std.pfl"},
        {"a:/annexe/std.pfl", platform::dosOk, "a/Annexe/Std.pfl"},
        {"A:\\ANNEXE/X.PFL", platform::dosOk, "a/Annexe/x.pfl"},
        {"A:\\\\ANNEXE\\\\.\\STD.PFL", platform::dosOk, "a/Annexe/Std.pfl"},
        {"A:\\ANNEXE\\..\\README.TXT", platform::dosOk, "a/readme.txt"},
        {"A:\\..\\..\\README.TXT", platform::dosOk, "a/readme.txt"},
        {"A:\\SUB\\DEEP\\..\\..\\SUB\\DEEP\\F.DAT", platform::dosOk, "a/sub/deep/f.dat"},
        // Deeper than a path usually goes, and back.
        {"A:\\SUB\\A\\B\\C\\D\\E\\..\\..\\..\\..\\..\\DEEP\\F.DAT", platform::dosOk,
         "a/sub/deep/f.dat"},
        {"A:\\SUB\\DEEP\\1\\2\\3\\4\\F.DAT", platform::dosPathNotFound, ""},
        {"A:\\ANNEXE\\STANDARD.PFLX", platform::dosOk, ""},
        {"A:\\ANNEXE\\LONGFILE.TXT", platform::dosOk, ""},
        {"A:\\ANNEXE\\LONGFILENAME.TXT", platform::dosOk, "a/Annexe/longfilename.txt"},
        {"A:\\ANNEXE\\LONGFI~1.TXT", platform::dosOk, "a/Annexe/longfilename.txt"},
        {"A:\\NOPE\\X.PFL", platform::dosPathNotFound, ""},
        {"A:\\README.TXT\\X", platform::dosPathNotFound, ""},
        {"A:\\LONGDIRECTORY\\X", platform::dosPathNotFound, ""},
        {"A:\\ANNEXE\\A*B", platform::dosFileNotFound, ""},
        {"A:\\ANNEXE\\A.B.C", platform::dosFileNotFound, ""},
        {"B:\\X", platform::dosInvalidDrive, ""},
        {"C:\\X", platform::dosOk, ""},
        {"1:\\X", platform::dosPathNotFound, ""},
    };
    for (const Case& c : cases) {
        host::HostPath path;
        EXPECT_EQ(host::ResolveDosPath(c.path, path), c.error) << c.path;
        // After an error the contents of path are not looked at.
        if (c.error != platform::dosOk)
            continue;
        EXPECT_EQ(path.exists, *c.host != '\0') << c.path;
        if (path.exists) {
            // Comparing the files themselves, not the text of the names, keeps the test
            // independent of links in the temporary directory's own path.
            EXPECT_TRUE(std::filesystem::equivalent(path.HostName(), Host(c.host))) << c.path;
        }
    }
}

// OpenFile turns "resolved but not there" into dosFileNotFound, so MISSING.PFL and a missing
// directory give different errors. A directory, the root included, exists but can't be opened as a
// file and gives dosAccessDenied. An empty path is dosPathNotFound.
TEST_F(DosPaths, OpenGivesTheDosErrors) {
    struct Case {
        const char* path;
        DosError error;
    };
    const Case cases[] = {
        {"A:\\ANNEXE\\STD.PFL", platform::dosOk},
        {"A:\\ANNEXE\\MISSING.PFL", platform::dosFileNotFound},
        {"A:\\ANNEXE\\LONGFILE.TXT", platform::dosFileNotFound},
        {"A:\\MISSING\\STD.PFL", platform::dosPathNotFound},
        {"A:\\ANNEXE", platform::dosAccessDenied},
        {"A:\\", platform::dosAccessDenied},
        {"Q:\\X.PFL", platform::dosInvalidDrive},
        {"", platform::dosPathNotFound},
    };
    for (const Case& c : cases) {
        platform::FileHandle file;
        EXPECT_EQ(platform::OpenFile(c.path, platform::OpenMode::readOnly, file), c.error)
            << c.path;
        if (c.error == platform::dosOk) {
            EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
        }
    }
}

// Drive 0 asks for the current drive, and a letter is taken in either case. The directory comes
// back in upper case, without the drive and without a leading backslash, so a root is the empty
// string. Only an unmapped letter is an error.
TEST_F(DosPaths, RelativePathsStartAtTheCurrentDirectory) {
    ChangeTo("a/Annexe");
    char drive = 0;
    ASSERT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'A');
    std::string directory;
    EXPECT_EQ(platform::GetCurrentDirectory(0, directory), platform::dosOk);
    EXPECT_EQ(directory, "ANNEXE");
    EXPECT_EQ(platform::GetCurrentDirectory('a', directory), platform::dosOk);
    EXPECT_EQ(directory, "ANNEXE");
    EXPECT_EQ(platform::GetCurrentDirectory('C', directory), platform::dosOk);
    EXPECT_EQ(directory, "");
    EXPECT_EQ(platform::GetCurrentDirectory('B', directory), platform::dosInvalidDrive);

    // From ANNEXE the path with three ".." reaches the root at the first one and stays there for
    // the other two, then goes down into ANNEXE again.
    const char* found[] = {"STD.PFL",
                           "std.pfl",
                           "..\\README.TXT",
                           "A:STD.PFL",
                           ".\\X.PFL",
                           "..\\..\\..\\ANNEXE\\STD.PFL",
                           "A:\\ANNEXE\\STD.PFL"};
    for (const char* path : found) {
        host::HostPath resolved;
        EXPECT_EQ(host::ResolveDosPath(path, resolved), platform::dosOk) << path;
        EXPECT_TRUE(resolved.exists) << path;
    }
    // Another drive's current directory is its root.
    MakeFile("c/std.pfl");
    host::HostPath other;
    ASSERT_EQ(host::ResolveDosPath("C:STD.PFL", other), platform::dosOk);
    EXPECT_TRUE(std::filesystem::equivalent(other.HostName(), Host("c/std.pfl")));
}

// The host directory a/sub/deep lies below both roots. The longer root, A, must win, which gives
// SUB\DEEP and not A\SUB\DEEP on D. The directory c lies below D alone, so there the drive changes
// to D and the directory is C.
TEST_F(DosPaths, TheLongestMappedRootHoldsTheCurrentDirectory) {
    MapDrives("D=" + dir.path().string() + ";A=" + Host("a").string());
    ChangeTo("a/sub/deep");
    char drive = 0;
    std::string directory;
    EXPECT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'A');
    EXPECT_EQ(platform::GetCurrentDirectory(0, directory), platform::dosOk);
    EXPECT_EQ(directory, "SUB\\DEEP");
    ChangeTo("c");
    EXPECT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'D');
    EXPECT_EQ(platform::GetCurrentDirectory(0, directory), platform::dosOk);
    EXPECT_EQ(directory, "C");
}

// The new map has no C entry, so C stands for the host's "/" and the current directory becomes its
// whole host path in DOS form.
TEST_F(DosPaths, OutsideEveryMappingCIsTheHostRoot) {
    MapDrives("A=" + Host("a").string());
    ChangeTo("c");
    MakeFile("c/here.txt");
    char drive = 0;
    EXPECT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'C');
    host::HostPath path;
    ASSERT_EQ(host::ResolveDosPath("HERE.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    EXPECT_EQ(host::DriveRoot('C'), "/");
    std::string directory;
    EXPECT_EQ(platform::GetCurrentDirectory(0, directory), platform::dosOk);
    std::string expected;
    // The expected text is built from the canonical path, since the temporary directory may be
    // reached through a link. relative_path drops the leading "/", and the parts are joined by
    // backslashes: /tmp/ab/c would become TMP\AB\C.
    for (const auto& part : std::filesystem::canonical(Host("c")).relative_path())
        expected += (expected.empty() ? "" : "\\") + host::UpperName(part.string());
    EXPECT_EQ(directory, expected);
    // The current directory in that form leads back to it, though its host
    // names are no DOS names; written as they are, they lead anywhere.
    ASSERT_EQ(host::ResolveDosPath("C:\\" + directory + "\\HERE.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    ASSERT_EQ(host::ResolveDosPath("C:\\" + directory, path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    // The ".." steps from c back to the temporary directory, and A\README.TXT then has to find
    // a/readme.txt without regard to case.
    EXPECT_EQ(host::ResolveDosPath("C:\\" + directory + "\\..\\A\\README.TXT", path),
              platform::dosOk);
    EXPECT_TRUE(path.exists);
}

// An empty setting leaves C alone as a drive, with "/" as its root. The letter A, mapped in SetUp,
// is invalid again, and a relative path still starts at the host's current directory.
TEST_F(DosPaths, WithoutTheSettingEveryPathIsOnTheHostRoot) {
    MapDrives("");
    ChangeTo("a");
    char drive = 0;
    EXPECT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'C');
    host::HostPath path;
    ASSERT_EQ(host::ResolveDosPath("ANNEXE\\STD.PFL", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    ASSERT_EQ(host::ResolveDosPath("C:\\", path), platform::dosOk);
    EXPECT_EQ(path.HostName(), "/");
    EXPECT_EQ(host::ResolveDosPath("A:\\X", path), platform::dosInvalidDrive);
}

// Once C has a root of its own it no longer stands in for the rest of the host. The directory a
// then lies on no drive, so the current directory and any relative open give dosPathNotFound,
// while a full path on C still works.
TEST_F(DosPaths, CMappedElsewhereLeavesNoCurrentDirectory) {
    MapDrives("C=" + Host("c").string());
    ChangeTo("a");
    std::string directory;
    EXPECT_EQ(platform::GetCurrentDirectory(0, directory), platform::dosPathNotFound);
    platform::FileHandle file;
    EXPECT_EQ(platform::OpenFile("README.TXT", platform::OpenMode::readOnly, file),
              platform::dosPathNotFound);
    MakeFile("c/x.txt");
    EXPECT_EQ(platform::OpenFile("C:\\X.TXT", platform::OpenMode::readOnly, file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
}

// Upper and lower case survive in the host name of a new file. A name too long is cut in each
// field, not refused: verylongname.text becomes verylong.tex. A character that DOS forbids is
// refused with dosPathNotFound, the same error as for a missing directory.
TEST_F(DosPaths, ANewFileKeepsTheNameAsWritten) {
    platform::FileHandle file;
    ASSERT_EQ(platform::CreateFile("A:\\ANNEXE\\NewFile.Txt", file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(std::filesystem::exists(Host("a/Annexe/NewFile.Txt")));
    // Cut to 8.3 as DOS does.
    ASSERT_EQ(platform::CreateFile("A:\\ANNEXE\\verylongname.text", file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    EXPECT_TRUE(std::filesystem::exists(Host("a/Annexe/verylong.tex")));
    EXPECT_EQ(platform::CreateFile("A:\\ANNEXE\\BAD+NAME", file), platform::dosPathNotFound);
    EXPECT_EQ(platform::CreateFile("A:\\NOPE\\X", file), platform::dosPathNotFound);
}

TEST_F(DosPaths, OneNamePerFileWhateverTheCase) {
    platform::FileHandle file;
    ASSERT_EQ(platform::CreateFile("A:\\ANNEXE\\STD.PFL", file), platform::dosOk);
    EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Host("a/Annexe")))
        ++entries;
    // Std.pfl, longfilename.txt and x.pfl, as SetUp made them.
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(testsupport::ReadBytes(Host("a/Annexe/Std.pfl")), "");

    // The target is x.pfl under another case. Renaming onto an existing file is refused, not done
    // by replacing it, and so is making a directory whose name is already taken.
    EXPECT_EQ(platform::RenameFile("A:\\ANNEXE\\STD.PFL", "A:\\ANNEXE\\X.PFL"),
              platform::dosAccessDenied);
    EXPECT_EQ(platform::MakeDirectory("A:\\annexe"), platform::dosAccessDenied);
    // A change of case only is the same entry.
    EXPECT_EQ(platform::RenameFile("A:\\ANNEXE\\STD.PFL", "A:\\ANNEXE\\STD.PFL"), platform::dosOk);
}

// The map names the link and not its target, and MapDrives runs only once here. Label and files
// must therefore be looked up through the link at each call: a target remembered from the first
// disk would still show ONE.TXT after the swap.
TEST_F(DosPaths, ADisketteChangesWhenTheRootLinkIsPointedElsewhere) {
    MakeFile("disk1/.label", "TIMBRALE #1\r\n");
    MakeFile("disk1/one.txt");
    MakeFile("disk2/.label", "TIMBRALE #2\r\n");
    MakeFile("disk2/two.txt");
    std::filesystem::create_directory_symlink(Host("disk1"), Host("drive"));
    MapDrives("A=" + Host("drive").string());
    std::string label;
    time_t modified = 0;
    // The label ends before the line end: the file's CR and LF are not part of it.
    ASSERT_TRUE(host::ReadVolumeLabel(host::DriveRoot('A'), label, modified));
    EXPECT_EQ(label, "TIMBRALE #1");
    host::HostPath path;
    ASSERT_EQ(host::ResolveDosPath("A:\\ONE.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);

    std::filesystem::remove(Host("drive"));
    std::filesystem::create_directory_symlink(Host("disk2"), Host("drive"));
    ASSERT_TRUE(host::ReadVolumeLabel(host::DriveRoot('A'), label, modified));
    EXPECT_EQ(label, "TIMBRALE #2");
    // The directory is there, only the file is not, so this is dosOk with exists false and not an
    // error.
    ASSERT_EQ(host::ResolveDosPath("A:\\ONE.TXT", path), platform::dosOk);
    EXPECT_FALSE(path.exists);
    ASSERT_EQ(host::ResolveDosPath("A:\\TWO.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
}

// The steps build on each other and must stay in this order: each one changes either the host's
// current directory or what a root leads to, and the drive is then asked for again without a new
// MapDrives.
TEST_F(DosPaths, TheCurrentPlaceFollowsTheHostDirectoryAndTheRoots) {
    MakeDir("disk1");
    MakeDir("disk2/sub");
    std::filesystem::create_directory_symlink(Host("disk1"), Host("drive"));
    MapDrives("A=" + Host("drive").string() + ";C=" + Host("c").string());
    struct Step {
        const char* what;
        std::function<void()> change;
        char drive;
        const char* directory;
        platform::DosError error;
    };
    // Outside all roots the drive is still reported as C, but its directory gives dosPathNotFound.
    // The second step leaves the process where it is and moves the root above it, so A:\SUB
    // appears. In the fourth step the process stays in the renamed directory, now disk3, while the
    // link points at a name that is gone.
    const Step steps[] = {
        {"outside every root", [this] { ChangeTo("disk2/sub"); }, 'C', "",
         platform::dosPathNotFound},
        {"the root re-pointed at it",
         [this] {
             std::filesystem::remove(Host("drive"));
             std::filesystem::create_directory_symlink(Host("disk2"), Host("drive"));
         },
         'A', "SUB", platform::dosOk},
        {"one level up", [this] { ChangeTo("disk2"); }, 'A', "", platform::dosOk},
        {"the root's directory renamed away",
         [this] { std::filesystem::rename(Host("disk2"), Host("disk3")); }, 'C', "",
         platform::dosPathNotFound},
        {"into the other drive", [this] { ChangeTo("c"); }, 'C', "", platform::dosOk},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        char drive = 0;
        ASSERT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
        EXPECT_EQ(drive, step.drive);
        // A fresh string for each step: where an error is expected, it also checks that nothing
        // was written into it.
        std::string directory;
        EXPECT_EQ(platform::GetCurrentDirectory(0, directory), step.error);
        EXPECT_EQ(directory, step.directory);
    }
}

// A memory drive has no place in the host's directory tree. With no host drive mapped, relative
// paths start at its root, and moving the host's current directory from a/Annexe to c changes
// nothing.
TEST_F(DosPaths, WithCInMemoryAndNoHostDriveTheCurrentPlaceIsItsRoot) {
    MapDrives("");
    auto memory = host::MapMemoryDrive('C');
    memory->MakeFile("DOCS/A.TXT", "a");
    ChangeTo("a/Annexe");
    char drive = 0;
    ASSERT_EQ(platform::GetCurrentDrive(drive), platform::dosOk);
    EXPECT_EQ(drive, 'C');
    host::HostPath path;
    EXPECT_EQ(host::ResolveDosPath("DOCS\\A.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    ChangeTo("c");
    EXPECT_EQ(host::ResolveDosPath("DOCS\\A.TXT", path), platform::dosOk);
    EXPECT_TRUE(path.exists);
    // Back on the host's root, where the current directory has no DOCS.
    host::UnmapMemoryDrives();
    EXPECT_EQ(host::ResolveDosPath("DOCS\\A.TXT", path), platform::dosPathNotFound);
}

// Blanks before an entry, a colon after the letter and a trailing slash are accepted. An entry
// without "=" or without a letter is skipped, an empty root leaves the drive unmapped, and of two
// entries for one letter the later wins, so C is /y.
TEST(DriveSetting, EntriesAreReadLetterByLetter) {
    setenv("TIMBRALE_DRIVES", "a=/srv/one; B:=/srv/two/;junk;Z=;C=/x;c=/y;1=/z", 1);
    host::LoadDriveMap();
    EXPECT_EQ(host::DriveRoot('A'), "/srv/one");
    EXPECT_EQ(host::DriveRoot('b'), "/srv/two");
    EXPECT_EQ(host::DriveRoot('C'), "/y");
    EXPECT_EQ(host::DriveRoot('Z'), "");
    EXPECT_EQ(host::DriveRoot('D'), "");
    // The map outlives the test, so it is loaded again without the variable; otherwise later tests
    // in this process would start with the /srv roots.
    unsetenv("TIMBRALE_DRIVES");
    host::LoadDriveMap();
}

} // namespace
} // namespace filestest
