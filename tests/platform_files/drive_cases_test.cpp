// The table of file cases, run on a host-directory drive and on a memory
// drive: every DOS rule above the drive (8.3 names, wildcards, attributes,
// errors) gives the same results on both.
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/memory_drive.h"
#include "tests/platform_files/files_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <vector>

namespace filestest {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;

// Runs one table of DOS calls twice, with A: on a host directory and then in memory, and holds
// both to the same expected strings. The fixture lays the same small tree on either kind of drive,
// choosing by its memory pointer. A case turns its results into one text of error numbers, names
// and bytes, mostly through E, ReadAll, Search and Attributes, and the test compares that text
// with the expected one. Cases change the tree, so it is torn down and laid again after each one
// that runs.
enum class DriveKind { host, memory };

// Drive A: laid with the same tree on either kind of drive.
class DriveCases : public MappedDrives, public ::testing::WithParamInterface<DriveKind> {
  public:
    // The memory drive must be mapped before the first Lay, since Lay picks its target by that
    // pointer. The test also calls this between cases, so it has to build the whole tree from
    // nothing.
    void SetUp() override {
        MappedDrives::SetUp();
        MapLetters("A");
        if (GetParam() == DriveKind::memory)
            memory = platform::host::MapMemoryDrive('A');
        Lay("README.TXT", "read me");
        Lay("Annexe/Std.pfl", "profile");
        Lay("SUB/DEEP/F.DAT", "deep");
        Lay("LOCKED.TXT", "keep", 0444);
        // The label is eleven characters, which a search shows split like a file name: "TIMBRALE.
        // #1". The host drive takes it from the .label file, without the newline.
        if (memory)
            memory->SetLabel("timbrale #1");
        else
            testsupport::WriteBytes(Host("a/.label"), "timbrale #1\n");
    }
    void TearDown() override {
        platform::host::UnmapMemoryDrives();
        MappedDrives::TearDown();
    }
    // Takes a path from the root of A: with forward slashes and the exact case to store, so a case
    // can lay names that DOS calls could not create.
    void Lay(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
        if (memory) {
            memory->MakeFile(path, bytes, 1000000000, mode);
            return;
        }
        MakeFile("a/" + path, bytes);
        // The mode is set after the bytes are written, because a file already at 0444 would refuse
        // an ordinary user's write.
        fs::permissions(Host("a/" + path), static_cast<fs::perms>(mode));
    }
    // Reads the stored file without the DOS calls under test. "(none)" keeps a missing file apart
    // from an empty one, which gives an empty text.
    std::string Bytes(const std::string& path) {
        std::string bytes;
        if (memory)
            return memory->ReadFile(path, bytes) ? bytes : "(none)";
        return fs::is_regular_file(Host("a/" + path)) ? testsupport::ReadBytes(Host("a/" + path))
                                                      : "(none)";
    }
    // Gives names as stored, not as DOS shows them. The host's directory order is unspecified,
    // hence the sort by bytes, which puts capitals before small letters. The .label file is left
    // out because the memory drive holds its label apart from its files.
    std::string Names(const std::string& path) {
        std::vector<std::string> names;
        if (memory) {
            names = memory->Names(path);
        } else {
            for (const auto& entry : fs::directory_iterator(Host("a/" + path)))
                if (entry.path().filename() != ".label")
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
        }
        std::string text;
        for (const std::string& name : names)
            text += name + " ";
        return text;
    }
    // Hidden, system and archive are kept where the host keeps user
    // extended attributes.
    bool KeepsAttributes() { return memory || XattrsWork(); }

    // Null on a host drive; the helpers above test it to tell the two kinds apart.
    std::shared_ptr<platform::host::MemoryDrive> memory;
};

std::string E(DosError error) {
    return std::to_string(error) + " ";
}

// Opens, reads all (up to 64 bytes) and closes.
std::string ReadAll(const std::string& path) {
    FileHandle file;
    DosError error = platform::OpenFile(path, OpenMode::readOnly, file);
    // A failed open adds one number, as "2 ", while a successful read adds three parts, as "0 read
    // me 0 ".
    if (error != platform::dosOk)
        return E(error);
    char buffer[64];
    std::uint32_t got = 0;
    std::string text = E(platform::ReadFile(file, buffer, sizeof buffer, got));
    text += std::string(buffer, got) + " ";
    return text + E(platform::CloseFile(file));
}

// Writes each entry as name:attributes:size and ends with the error that stopped the search, so
// "README.TXT:32:7 18 " is one file and then no more files. The order of the entries is part of
// the result.
std::string Search(const std::string& pattern, std::uint8_t mask) {
    platform::SearchRec search;
    std::string text;
    DosError error = platform::FindFirst(pattern, mask, search);
    for (; error == platform::dosOk; error = platform::FindNext(search))
        text += search.entry.name + ":" + std::to_string(search.entry.attributes) + ":" +
                std::to_string(search.entry.size) + " ";
    return text + E(error);
}

// A failed call is expected to show a zero attribute byte after its error, as "2 0 " for a missing
// name.
std::string Attributes(const std::string& path) {
    std::uint8_t attributes = 0;
    DosError error = platform::GetFileAttributes(path, attributes);
    return E(error) + std::to_string(attributes) + " ";
}

struct Case {
    const char* what;
    std::function<std::string(DriveCases&)> run;
    // A std::string rather than a character pointer, because one expected text holds NUL bytes.
    std::string expected;
    bool needsKeptAttributes = false;
};

const Case cases[] = {
    {"read a file", [](DriveCases&) { return ReadAll("A:\\README.TXT"); }, "0 read me 0 "},
    {"names matched in any case, cut to 8.3",
     [](DriveCases&) {
         return ReadAll("a:/annexe/std.pfl") + ReadAll("A:\\ANNEXE\\STD.PFLX") +
                ReadAll("A:\\SUB\\DEEP\\..\\..\\README.TXT");
     },
     "0 profile 0 0 profile 0 0 read me 0 "},
    {"what is not found",
     [](DriveCases&) {
         // A missing last part gives 2, but a missing directory, or a file used as one, gives 3.
         // Opening a directory gives 5, and the unmapped B: gives 15.
         return ReadAll("A:\\NONE.TXT") + ReadAll("A:\\NOPE\\X.TXT") +
                ReadAll("A:\\README.TXT\\X") + ReadAll("A:\\SUB") + ReadAll("A:\\A.B.C") +
                ReadAll("A:\\A*B") + ReadAll("B:\\X.TXT");
     },
     "2 3 3 5 2 2 15 "},
    {"write, write at, seek, size",
     [](DriveCases& t) {
         FileHandle file;
         std::string text = E(platform::CreateFile("A:\\NEW.TXT", file));
         text += E(platform::WriteFile(file, "abc", 3));
         // Three bytes at 0 and one at 5 make a size of 6 with a gap of two zero bytes. Reading 8
         // from position 1 then gives the 5 bytes left, without an error.
         text += E(platform::WriteFileAt(file, 5, "Z", 1));
         std::uint32_t size = 0;
         text += E(platform::FileSize(file, size));
         text += std::to_string(size) + " ";
         text += E(platform::SeekFile(file, 1));
         char buffer[8];
         std::uint32_t got = 0;
         text += E(platform::ReadFile(file, buffer, 8, got));
         text += std::string(buffer, got) + " ";
         text += E(platform::CloseFile(file));
         return text + std::to_string(t.Bytes("NEW.TXT").size()) + " " + t.Names("");
     },
     "0 0 0 0 6 0 0 bc\0\0Z 0 6 Annexe LOCKED.TXT NEW.TXT README.TXT SUB "s},
    {"create empties a file, in the case it has",
     [](DriveCases& t) {
         FileHandle file;
         // The existing file is emptied under its stored name: Std.pfl stays and no STD.PFL
         // appears beside it.
         std::string text = E(platform::CreateFile("A:\\annexe\\STD.PFL", file));
         text += E(platform::CloseFile(file));
         return text + "[" + t.Bytes("Annexe/Std.pfl") + "] " + t.Names("Annexe");
     },
     "0 0 [] Std.pfl "},
    {"a read-only file",
     [](DriveCases& t) {
         FileHandle file;
         std::string text = E(platform::CreateFile("A:\\LOCKED.TXT", file));
         text += E(platform::OpenFile("A:\\LOCKED.TXT", OpenMode::readWrite, file));
         text += E(platform::OpenFile("A:\\LOCKED.TXT", OpenMode::writeOnly, file));
         text += E(platform::DeleteFile("A:\\LOCKED.TXT"));
         text += ReadAll("A:\\LOCKED.TXT") + Attributes("A:\\LOCKED.TXT");
         // Setting archive alone clears read-only, so the attributes go from 33 (32 + 1) to 32 and
         // the delete that gave 5 now succeeds.
         text += E(platform::SetFileAttributes("A:\\LOCKED.TXT", platform::attrArchive));
         text += Attributes("A:\\LOCKED.TXT");
         text += E(platform::DeleteFile("A:\\LOCKED.TXT"));
         return text + t.Bytes("LOCKED.TXT");
     },
     "5 5 5 5 0 keep 0 0 33 0 0 32 0 (none)"},
    {"rename",
     [](DriveCases& t) {
         std::string text = E(platform::RenameFile("A:\\README.TXT", "A:\\SUB\\MOVED.TXT"));
         text += E(platform::RenameFile("A:\\SUB\\MOVED.TXT", "A:\\LOCKED.TXT"));
         text += E(platform::RenameFile("A:\\NONE.TXT", "A:\\X.TXT"));
         text += E(platform::RenameFile("A:\\SUB\\MOVED.TXT", "A:\\NOPE\\X.TXT"));
         text += E(platform::RenameFile("A:\\SUB\\MOVED.TXT", "B:\\X.TXT"));
         // A directory may take a new name where it is, but moving it to another parent gives 5,
         // as does renaming the root.
         text += E(platform::RenameFile("A:\\SUB\\DEEP", "A:\\SUB\\LOW"));
         text += E(platform::RenameFile("A:\\SUB\\LOW", "A:\\LOW"));
         text += E(platform::RenameFile("A:\\", "A:\\ROOT"));
         return text + t.Names("") + "| " + t.Names("SUB");
     },
     "0 5 2 3 15 0 5 5 Annexe LOCKED.TXT SUB | LOW MOVED.TXT "},
    {"delete",
     [](DriveCases& t) {
         std::string text = E(platform::DeleteFile("A:\\README.TXT"));
         text += E(platform::DeleteFile("A:\\README.TXT"));
         text += E(platform::DeleteFile("A:\\SUB"));
         text += E(platform::DeleteFile("A:\\NOPE\\X"));
         text += E(platform::DeleteFile("A:\\"));
         return text + t.Names("");
     },
     "0 2 5 3 5 Annexe LOCKED.TXT SUB "},
    {"make a directory",
     [](DriveCases& t) {
         std::string text = E(platform::MakeDirectory("A:\\NEWDIR"));
         text += E(platform::MakeDirectory("A:\\newdir"));
         text += E(platform::MakeDirectory("A:\\README.TXT"));
         text += E(platform::MakeDirectory("A:\\NOPE\\X"));
         // A name with two dots gives 3 here, though opening the same name gives 2.
         text += E(platform::MakeDirectory("A:\\A.B.C"));
         text += E(platform::MakeDirectory("A:\\NEWDIR\\INNER"));
         return text + t.Names("") + "| " + t.Names("NEWDIR") + Attributes("A:\\NEWDIR");
     },
     "0 5 5 3 3 0 Annexe LOCKED.TXT NEWDIR README.TXT SUB | INNER 0 16 "},
    {"a write-protected directory",
     [](DriveCases& t) {
         // Read-only on a directory blocks new entries, whether created, made or moved in. It
         // reads back as 17 (16 + 1), and setting 0 lifts the protection.
         std::string text = E(platform::SetFileAttributes("A:\\SUB", platform::attrReadOnly));
         FileHandle file;
         text += E(platform::CreateFile("A:\\SUB\\NEW.TXT", file));
         text += E(platform::MakeDirectory("A:\\SUB\\NEW"));
         text += E(platform::RenameFile("A:\\README.TXT", "A:\\SUB\\README.TXT"));
         text += Attributes("A:\\SUB");
         text += E(platform::SetFileAttributes("A:\\SUB", 0));
         text += E(platform::CreateFile("A:\\SUB\\NEW.TXT", file));
         text += E(platform::CloseFile(file));
         return text + t.Names("SUB");
     },
     "0 5 5 5 0 17 0 0 0 DEEP NEW.TXT "},
    {"times",
     [](DriveCases&) {
         std::string text = E(platform::SetFileTime("A:\\README.TXT", 0x2A5C4B21));
         std::uint32_t time = 0;
         text += E(platform::GetFileTime("A:\\README.TXT", time));
         text += std::to_string(time == 0x2A5C4B21) + " ";
         text += E(platform::SetFileTime("A:\\SUB", 0x2A5C4B21));
         text += E(platform::GetFileTime("A:\\SUB", time));
         text += std::to_string(time == 0x2A5C4B21);
         // The root takes no time and gives 5, unlike the directory SUB; a missing name gives 2
         // both for setting and for getting.
         text += " " + E(platform::SetFileTime("A:\\", 0x2A5C4B21));
         text += E(platform::SetFileTime("A:\\NONE", 0x2A5C4B21));
         return text + E(platform::GetFileTime("A:\\NONE", time));
     },
     "0 0 1 0 0 1 5 2 2 "},
    {"attributes of the root, a directory and files",
     [](DriveCases&) {
         return Attributes("A:\\") + Attributes("A:\\SUB") + Attributes("A:\\README.TXT") +
                Attributes("A:\\LOCKED.TXT") + Attributes("A:\\NONE") +
                E(platform::SetFileAttributes("A:\\", 0));
     },
     "0 16 0 16 0 32 0 33 2 0 5 "},
    {"hidden and system kept, and left out of a search",
     [](DriveCases&) {
         std::string text = E(platform::SetFileAttributes(
             "A:\\README.TXT", platform::attrHidden | platform::attrSystem));
         text += Attributes("A:\\README.TXT");
         // The mask has to cover both hidden and system: 0 and hidden alone find nothing, and only
         // the two together find the file.
         text += Search("A:\\R*.*", 0) + Search("A:\\R*.*", platform::attrHidden);
         text += Search("A:\\R*.*", platform::attrHidden | platform::attrSystem);
         FileHandle file;
         text += E(platform::OpenFile("A:\\README.TXT", OpenMode::writeOnly, file));
         // Writing adds archive and keeps the other two bits: 6 + 32 = 38.
         text += E(platform::WriteFile(file, "x", 1));
         text += E(platform::CloseFile(file));
         return text + Attributes("A:\\README.TXT");
     },
     "0 0 6 18 18 README.TXT:6:7 18 0 0 0 0 38 ", true},
    {"searches",
     [](DriveCases&) {
         // A mask of 0 still finds the read-only file, and the directory bit adds directories to
         // the files, while the label bit alone gives just the label. Only SUB lists "." and "..",
         // not the root. "*" without an extension does not match STD.PFL.
         return Search("A:\\*.*", 0) + "| " + Search("A:\\*.*", platform::attrDirectory) + "| " +
                Search("A:\\*.*", platform::attrVolumeLabel) + "| " +
                Search("A:\\SUB\\*.*", platform::attrDirectory) + "| " +
                Search("A:\\????????.T?T", 0) + "| " + Search("A:\\ANNEXE\\*", 0) + "| " +
                Search("A:\\NOPE\\*.*", 0) + "| " + Search("A:\\A.B.C", 0);
     },
     "LOCKED.TXT:33:4 README.TXT:32:7 18 | ANNEXE:16:0 LOCKED.TXT:33:4 README.TXT:32:7 SUB:16:0 "
     "18 | TIMBRALE. #1:8:0 18 | .:16:0 ..:16:0 DEEP:16:0 18 | LOCKED.TXT:33:4 README.TXT:32:7 18 "
     "| 18 | 3 | 18 "},
    {"a search for one name, without wildcards",
     [](DriveCases& t) {
         // This sorts after README.TXT in byte order, so both spellings of the search must find
         // the 7-byte file and not these 5 bytes.
         t.Lay("readme.txt", "lower");
         t.Lay("lower.txt", "ab");
         t.Lay("my-long-notes.txt", "notes");
         return Search("A:\\README.TXT", 0) + Search("a:\\readme.txt", 0) +
                Search("A:\\LOWER.TXT", 0) + Search("A:\\annexe\\std.pfl", 0) + "| " +
                Search("A:\\NONE.TXT", 0) + Search("A:\\NOPE\\X.TXT", 0) +
                Search("A:\\README.TXT\\X", 0) + "| " + Search("A:\\SUB", 0) +
                Search("A:\\SUB", platform::attrDirectory) +
                Search("A:\\ANNEXE", platform::attrDirectory) + "| " +
                Search("A:\\MY-LON~1.TXT", 0) + Search("A:\\MY-LON~2.TXT", 0) +
                Search("A:\\MY-LONG-.TXT", 0) + Search("A:\\MY-LONG-NOTES.TXT", 0) + "| " +
                Search("A:\\SUB\\DEEP\\F.DAT", platform::attrVolumeLabel) +
                Search("A:\\NONE.TXT", platform::attrVolumeLabel);
     },
     "README.TXT:32:7 18 README.TXT:32:7 18 LOWER.TXT:32:2 18 STD.PFL:32:7 18 | 18 3 3 | 18 "
     "SUB:16:0 18 ANNEXE:16:0 18 | MY-LON~1.TXT:32:5 18 18 18 MY-LON~1.TXT:32:5 18 | 18 18 "},
    {"long names under their aliases, and opened as written",
     [](DriveCases& t) {
         t.Lay("my-long-notes.txt", "notes");
         t.Lay("longname-one.txt", "one");
         // This real file already holds the alias LONGNA~1.TXT, so longname-one.txt moves on to
         // LONGNA~2.TXT.
         t.Lay("LONGNA~1.TXT", "real");
         std::string text = Search("A:\\*.TXT", 0) + ReadAll("A:\\LONGNA~2.TXT");
         text += ReadAll("A:\\my-long-notes.txt") + Search("A:\\MY-LONG-NOTES.TXT", 0);
         text += E(platform::DeleteFile("A:\\MY-LON~1.TXT"));
         return text + t.Names("");
     },
     "LOCKED.TXT:33:4 LONGNA~1.TXT:32:4 LONGNA~2.TXT:32:3 MY-LON~1.TXT:32:5 README.TXT:32:7 18 "
     "0 one 0 0 notes 0 MY-LON~1.TXT:32:5 18 0 Annexe LOCKED.TXT LONGNA~1.TXT README.TXT SUB "
     "longname-one.txt "},
    {"names that differ in case only: the first in byte order",
     [](DriveCases& t) {
         t.Lay("readme.txt", "lower");
         std::string text = Search("A:\\READ*.*", 0) + ReadAll("a:\\readme.txt");
         // Deleting the first of the two uncovers the other: the same name then reads "lower".
         text += E(platform::DeleteFile("A:\\README.TXT"));
         return text + ReadAll("A:\\README.TXT");
     },
     "README.TXT:32:7 18 0 read me 0 0 0 lower 0 "},
    {"fifteen handles",
     [](DriveCases&) {
         std::vector<FileHandle> files(15);
         std::string text;
         for (FileHandle& file : files)
             text += E(platform::OpenFile("A:\\README.TXT", OpenMode::readOnly, file));
         FileHandle extra;
         // With fifteen files open the next one gives 4. The loop below must close them all, or
         // later cases would run out of handles.
         text += E(platform::CreateFile("A:\\NEW.TXT", extra));
         for (FileHandle& file : files)
             EXPECT_EQ(platform::CloseFile(file), platform::dosOk);
         return text;
     },
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4 "},
};

TEST_P(DriveCases, TheSameResultsOnEveryDrive) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skipping the reset as well is fine, since a case that did not run left the tree as it
        // was.
        if (c.needsKeptAttributes && !KeepsAttributes())
            continue;
        EXPECT_EQ(c.run(*this), c.expected);
        // The next case starts from the same tree.
        TearDown();
        // The host tree outlives TearDown and would carry a case's files into the next one. The
        // SetUp after the last case also gives the framework's own TearDown a fixture to take
        // down.
        fs::remove_all(Host("a"));
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveCases, ::testing::Values(DriveKind::host, DriveKind::memory),
                         [](const ::testing::TestParamInfo<DriveKind>& info) {
                             // These become part of the test names, where GoogleTest accepts only
                             // letters, digits and underscores.
                             return info.param == DriveKind::host ? "HostDirectory" : "Memory";
                         });

} // namespace
} // namespace filestest
