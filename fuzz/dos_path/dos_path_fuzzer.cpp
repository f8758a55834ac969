// DOS paths and wildcard searches on a small fixture tree (drives C: and D:
// in the scratch directory, the current directory C:\SUB), with the path,
// the pattern and the search mask from the input. Properties: a path never
// resolves outside its drive's root; opening agrees with resolving; a search
// finds exactly the visible entries of the fixture that the pattern matches
// (a plain model of DOS's blank-padded 8 + 3 matching here), in name order;
// the 8 + 3 forms and their matching agree with that model on any bytes;
// and M:, a drive in memory that holds C:'s tree, opens and finds as C:
// does (long names under the same aliases).
#include "fuzz/support/fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/memory_drive.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using fuzzsupport::Require;
namespace fs = std::filesystem;

// The visible DOS entries of each fixture directory (host path below the
// scratch directory), true for a directory.
using Listing = std::map<std::string, bool>;

struct Fixture {
    std::map<std::string, Listing> visible;
    std::string cRoot, dRoot;
    // M: holds C:'s tree in memory.
    std::shared_ptr<platform::host::MemoryDrive> twin;
};

void File(const std::string& path, std::string_view text = "x") {
    fuzzsupport::WriteHostFile(path, text);
}

// C:  README.TXT, a.txt and A.TXT (one DOS entry), été.txt (its CP850 name),
//     中.txt (not CP850: its raw bytes), NAME, SUB\, DOCS\, the long names
//     longfilename.txt, x.y.z and "sub dir"\ (seen under their aliases
//     LONGFI~1.TXT, XY~1.Z, SUBDIR~1), and what DOS cannot see: .label
// C:\SUB  FILE.DAT, NINECHAR.TXT, DEEP\ (DEEP\X)
// D:  DISK.TXT
// Beside the roots: c2 (a sibling whose name begins with the root's) and
// outside, which no path may reach.
Fixture MakeFixture() {
    const std::string base = fuzzsupport::ScratchDirectory();
    Fixture fixture;
    fixture.cRoot = base + "/c";
    fixture.dRoot = base + "/d";
    for (const char* dir :
         {"/c", "/c/SUB", "/c/SUB/DEEP", "/c/DOCS", "/c/sub dir", "/d", "/c2", "/outside"})
        fs::create_directories(base + dir);
    for (const char* file : {"/c/README.TXT", "/c/a.txt", "/c/A.TXT", "/c/\xC3\xA9t\xC3\xA9.txt",
                             "/c/\xE4\xB8\xAD.txt", "/c/NAME", "/c/longfilename.txt", "/c/x.y.z",
                             "/c/sub dir/HIDDEN.TXT", "/c/SUB/FILE.DAT", "/c/SUB/NINECHAR.TXT",
                             "/c/SUB/DEEP/X", "/d/DISK.TXT", "/c2/TRAP.TXT", "/outside/SECRET.TXT"})
        File(base + file);
    File(base + "/c/.label", "timbrale #1\r\n");
    fixture.twin = platform::host::MapMemoryDrive('M');
    for (const char* dir : {"SUB/DEEP", "DOCS", "sub dir"})
        fixture.twin->MakeDirectory(dir);
    for (const char* file :
         {"README.TXT", "a.txt", "A.TXT", "\xC3\xA9t\xC3\xA9.txt", "\xE4\xB8\xAD.txt", "NAME",
          "longfilename.txt", "x.y.z", "sub dir/HIDDEN.TXT", "SUB/FILE.DAT", "SUB/NINECHAR.TXT",
          "SUB/DEEP/X"})
        fixture.twin->MakeFile(file, "x");
    fixture.twin->SetLabel("timbrale #1");

    fixture.visible[fixture.cRoot] = {{"README.TXT", false},    {"A.TXT", false},
                                      {"\x82T\x82.TXT", false}, {"\xE4\xB8\xAD.TXT", false},
                                      {"NAME", false},          {"SUB", true},
                                      {"DOCS", true},           {"LONGFI~1.TXT", false},
                                      {"XY~1.Z", false},        {"SUBDIR~1", true}};
    fixture.visible[fixture.cRoot + "/sub dir"] = {{"HIDDEN.TXT", false}};
    fixture.visible[fixture.cRoot + "/SUB"] = {
        {"FILE.DAT", false}, {"NINECHAR.TXT", false}, {"DEEP", true}};
    fixture.visible[fixture.cRoot + "/SUB/DEEP"] = {{"X", false}};
    fixture.visible[fixture.cRoot + "/DOCS"] = {};
    fixture.visible[fixture.dRoot] = {{"DISK.TXT", false}};

    ::setenv("TIMBRALE_DRIVES", ("C=" + fixture.cRoot + ";D=" + fixture.dRoot).c_str(), 1);
    platform::host::LoadDriveMap();
    fs::current_path(fixture.cRoot + "/SUB");
    return fixture;
}

const Fixture& TheFixture() {
    static const Fixture fixture = MakeFixture();
    return fixture;
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool Inside(const std::string& root, const std::string& hostPath) {
    const std::string real = RealPath(hostPath);
    return !real.empty() && (real == root || real.rfind(root + "/", 0) == 0);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A name or pattern as DOS's 11 blank-padded characters: the name before the
// first '.', the extension after it, each cut to its field, '*' filling the
// rest of its field with '?', upper case.
std::string ModelFcb(std::string_view text) {
    if (text == "." || text == "..")
        return std::string(text) + std::string(11 - text.size(), ' ');
    const std::size_t dot = text.find('.');
    const std::string_view name = text.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    std::string fcb;
    for (auto [part, width] : {std::pair{name, 8u}, std::pair{ext, 3u}}) {
        std::string field;
        for (char c : part.substr(0, width)) {
            if (c == '*')
                break;
            field += Upper(c);
        }
        const bool star = part.substr(0, width).find('*') != std::string_view::npos;
        field.resize(width, star ? '?' : ' ');
        fcb += field;
    }
    return fcb;
}

bool ModelMatch(const std::string& patternFcb, const std::string& nameFcb) {
    for (std::size_t i = 0; i < 11; ++i)
        if (patternFcb[i] != '?' && patternFcb[i] != nameFcb[i])
            return false;
    return true;
}

void CheckPath(const std::string& dosPath) {
    const Fixture& fixture = TheFixture();
    platform::host::HostPath path;
    const platform::DosError error = platform::host::ResolveDosPath(dosPath, path);
    if (error == platform::dosOk && path.drive == 'M')
        return; // the drive in memory: the twin's check below
    if (error == platform::dosOk) {
        const std::string root = RealPath(path.root);
        Require(root == RealPath(path.drive == 'D' ? fixture.dRoot : fixture.cRoot),
                "a path is on the drive it names");
        Require(Inside(root, path.parent), "a path's directory is inside its drive's root",
                [&] { return dosPath + " -> " + path.parent; });
        if (path.exists)
            Require(Inside(root, path.HostName()), "a path is inside its drive's root",
                    [&] { return dosPath + " -> " + path.HostName(); });
        for (char c : path.dosName)
            Require(c < 'a' || c > 'z', "a DOS name is upper case");
    }
    platform::FileHandle file;
    const platform::DosError opened =
        platform::OpenFile(dosPath, platform::OpenMode::readOnly, file);
    const bool isFile = error == platform::dosOk && path.exists && S_ISREG(path.info.st_mode);
    Require((opened == platform::dosOk) == isFile, "a path opens when it resolves to a file",
            [&] { return dosPath; });
    if (opened == platform::dosOk)
        Require(platform::CloseFile(file) == platform::dosOk, "an opened file closes");
}

// The long names of C:'s root and their aliases.
struct LongName {
    const char* hostName;
    const char* alias;
    bool isDirectory;
};
constexpr LongName longNames[] = {{"longfilename.txt", "LONGFI~1.TXT", false},
                                  {"x.y.z", "XY~1.Z", false},
                                  {"sub dir", "SUBDIR~1", true}};

// The long entry of C:'s root that a pattern names as written (the resolver
// gives its host name), or nullptr.
const LongName* NamedLongEntry(const std::string& directory, const platform::host::HostPath& path) {
    if (directory != RealPath(TheFixture().cRoot) || !path.exists)
        return nullptr;
    for (const LongName& name : longNames)
        if (path.name == name.hostName)
            return &name;
    return nullptr;
}

void CheckSearch(const std::string& pattern, std::uint8_t mask) {
    const Fixture& fixture = TheFixture();
    platform::host::HostPath path;
    const platform::DosError error = platform::host::ResolveDosPath(pattern, path, true);
    if (error == platform::dosOk && path.drive == 'M')
        return;

    std::vector<platform::DirEntry> found;
    platform::SearchRec search;
    for (platform::DosError step = platform::FindFirst(pattern, mask, search);
         step == platform::dosOk; step = platform::FindNext(search))
        found.push_back(search.entry);
    if (error != platform::dosOk) {
        Require(found.empty(), "a pattern that does not resolve finds nothing");
        return;
    }
    Require(Inside(RealPath(path.root), path.parent), "a search stays inside the drive's root",
            [&] { return pattern + " -> " + path.parent; });

    // What the fixture shows in that directory and the pattern matches.
    const std::string directory = RealPath(path.parent);
    const auto listing = fixture.visible.find(directory);
    if (listing == fixture.visible.end()) {
        Require(found.empty(), "a search finds nothing where nothing is visible",
                [&] { return pattern + " in " + directory; });
        return;
    }
    std::vector<std::string> expected;
    const LongName* longName = NamedLongEntry(directory, path);
    if (mask != platform::attrVolumeLabel && longName) {
        // A long name as written finds its entry alone, under its alias.
        if (!longName->isDirectory || (mask & platform::attrDirectory))
            expected.push_back(longName->alias);
    } else if (mask != platform::attrVolumeLabel) {
        for (const auto& [name, isDirectory] : listing->second)
            if (ModelMatch(ModelFcb(path.dosName), ModelFcb(name)) &&
                (!isDirectory || (mask & platform::attrDirectory)))
                expected.push_back(name);
    }
    std::vector<std::string> names;
    for (const platform::DirEntry& entry : found) {
        if (entry.attributes & platform::attrVolumeLabel) {
            Require(directory == RealPath(fixture.cRoot) && (mask & platform::attrVolumeLabel),
                    "only the root of C: has a label, and only when asked");
            Require(entry.name == "TIMBRALE. #1", "the label as its file says");
            continue;
        }
        if (entry.name == "." || entry.name == "..") {
            Require(mask & platform::attrDirectory, "the dot entries only with directories");
            continue;
        }
        names.push_back(entry.name);
    }
    Require(names == expected, "a search finds the visible entries the pattern matches", [&] {
        std::string text = pattern + " in " + directory + ":";
        for (const std::string& name : names)
            text += " " + name;
        text += " /";
        for (const std::string& name : expected)
            text += " " + name;
        return text;
    });
}

// An absolute path of C: as the same path of M:, C:'s tree in memory.
std::optional<std::string> OnTwin(const std::string& dosPath) {
    if (dosPath.size() < 3 || (dosPath[0] != 'C' && dosPath[0] != 'c') || dosPath[1] != ':' ||
        (dosPath[2] != '\\' && dosPath[2] != '/'))
        return std::nullopt;
    return "M" + dosPath.substr(1);
}

// What a search gives: the error that ended it and the entries' names and
// attributes.
std::string SearchResult(const std::string& pattern, std::uint8_t mask) {
    std::string result;
    platform::SearchRec search;
    platform::DosError step = platform::FindFirst(pattern, mask, search);
    for (; step == platform::dosOk; step = platform::FindNext(search))
        result += search.entry.name + "/" + std::to_string(search.entry.attributes) + " ";
    return result + "(" + std::to_string(step) + ")";
}

platform::DosError OpenError(const std::string& dosPath) {
    platform::FileHandle file;
    const platform::DosError error =
        platform::OpenFile(dosPath, platform::OpenMode::readOnly, file);
    if (error == platform::dosOk)
        (void)platform::CloseFile(file); // only opened: nothing to write back
    return error;
}

// The drive in memory answers as the host directory with the same tree.
void CheckTwin(const std::string& dosPath, const std::string& pattern, std::uint8_t mask) {
    if (const std::optional<std::string> twin = OnTwin(dosPath))
        Require(OpenError(*twin) == OpenError(dosPath),
                "a path opens on a drive in memory as on the host", [&] { return dosPath; });
    if (const std::optional<std::string> twin = OnTwin(pattern)) {
        const std::string host = SearchResult(pattern, mask), memory = SearchResult(*twin, mask);
        Require(memory == host, "a search finds on a drive in memory what it finds on the host",
                [&] { return pattern + ": " + host + " / " + memory; });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The path, NUL, the pattern, NUL, the search mask.
    const std::string_view input = fuzzsupport::AsText(data, size);
    const std::size_t first = input.find('\0');
    const std::string dosPath(input.substr(0, first));
    std::string pattern;
    std::uint8_t mask = 0x20;
    if (first != std::string_view::npos) {
        const std::string_view rest = input.substr(first + 1);
        const std::size_t second = rest.find('\0');
        pattern = std::string(rest.substr(0, second));
        if (second != std::string_view::npos && second + 1 < rest.size())
            mask = static_cast<std::uint8_t>(rest[second + 1]);
    }
    TheFixture();

    Require(platform::host::FcbForm(pattern) == ModelFcb(pattern), "a pattern's 8 + 3 form",
            [&] { return pattern; });
    Require(platform::host::FcbForm(dosPath) == ModelFcb(dosPath), "a name's 8 + 3 form",
            [&] { return dosPath; });
    Require(platform::host::FcbMatch(ModelFcb(pattern), ModelFcb(dosPath)) ==
                ModelMatch(ModelFcb(pattern), ModelFcb(dosPath)),
            "a name matches a pattern as DOS matches it");

    CheckPath(dosPath);
    CheckSearch(pattern, mask);
    CheckTwin(dosPath, pattern, mask);
    return 0;
}
