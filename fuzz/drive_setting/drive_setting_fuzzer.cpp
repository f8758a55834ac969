// The drive setting (TIMBRALE_DRIVES) on any text, through the environment
// as the programs read it: every letter but C: (which also stands for the
// host's root when unmapped) has the root the platform's rules give it (a
// plain model of them here), in either case. The bytes 01h to 04h of the
// text stand for host directories of the scratch directory: a directory of
// long names, a link to it, a link to nothing and a directory with a long
// name of its own. A drive whose root is one of them shows it as DOS sees it:
// each long name under its alias, the same entries through the link, a file
// opened by its long name as written and by its alias alike, and no drive
// behind the link to nothing.
#include "fuzz/support/fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/files/drive_map.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using fuzzsupport::Require;

// The longest setting the target gives the environment (its -max_len, the
// host directories written out).
constexpr std::size_t maxSetting = 4096;

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "letter=directory" entries between ';': the letter trimmed of blanks, with
// an optional ':', in either case; no '=', another letter or an empty
// directory: the entry is ignored; of several directories between '|' (the
// diskettes of a drive) the first; trailing '/' removed (a lone '/' kept); a
// later entry for a letter wins.
std::array<std::string, 26> ModelRoots(std::string_view setting) {
    std::array<std::string, 26> roots;
    std::size_t start = 0;
    while (start <= setting.size()) {
        std::size_t end = setting.find(';', start);
        if (end == std::string_view::npos)
            end = setting.size();
        const std::string_view entry = setting.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string letter(entry.substr(0, equals));
        while (!letter.empty() && Blank(letter.back()))
            letter.pop_back();
        while (!letter.empty() && Blank(letter.front()))
            letter.erase(0, 1);
        if (letter.size() == 2 && letter[1] == ':')
            letter.pop_back();
        // Diskettes of a drive between '|': the first is in the drive.
        std::string_view diskettes = entry.substr(equals + 1);
        while (!diskettes.empty() && diskettes.front() == '|')
            diskettes.remove_prefix(1);
        std::string dir(diskettes.substr(0, diskettes.find('|')));
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        if (letter.size() != 1 || dir.empty())
            continue;
        const char c = letter[0];
        if (c >= 'a' && c <= 'z')
            roots[c - 'a'] = dir;
        else if (c >= 'A' && c <= 'Z')
            roots[c - 'A'] = dir;
    }
    return roots;
}

// The host directories the bytes 01h-04h stand for.
struct Roots {
    std::string longNames, link, dangling, longRoot;
};

// longNames: README.TXT, LONGNA~1.TXT (a real 8.3 name that keeps it),
// longname-one.txt, my-long-notes.txt, "sub dir"\; longRoot ("a long
// directory name"): x.y.z. Each file holds its own host name.
const Roots& TheRoots() {
    static const Roots roots = [] {
        namespace fs = std::filesystem;
        const std::string base = fuzzsupport::ScratchDirectory();
        Roots made{base + "/names", base + "/names-link", base + "/nothing-link",
                   base + "/a long directory name"};
        fs::create_directories(made.longNames + "/sub dir");
        fs::create_directories(made.longRoot);
        for (const char* name :
             {"README.TXT", "LONGNA~1.TXT", "longname-one.txt", "my-long-notes.txt"})
            fuzzsupport::WriteHostFile(made.longNames + "/" + name, std::string_view(name));
        fuzzsupport::WriteHostFile(made.longRoot + "/x.y.z", std::string_view("x.y.z"));
        fs::create_directory_symlink(made.longNames, made.link);
        fs::create_directory_symlink(base + "/none", made.dangling);
        return made;
    }();
    return roots;
}

// The setting with the bytes 01h-04h replaced by the host directories.
std::string WithRoots(std::string_view text) {
    const Roots& roots = TheRoots();
    std::string setting;
    for (char c : text) {
        switch (c) {
        case '\x01':
            setting += roots.longNames;
            break;
        case '\x02':
            setting += roots.link;
            break;
        case '\x03':
            setting += roots.dangling;
            break;
        case '\x04':
            setting += roots.longRoot;
            break;
        default:
            setting += c;
        }
    }
    return setting;
}

std::string Search(const std::string& pattern) {
    std::string names;
    platform::SearchRec search;
    for (platform::DosError step = platform::FindFirst(pattern, platform::attrDirectory, search);
         step == platform::dosOk; step = platform::FindNext(search))
        names += search.entry.name + " ";
    return names;
}

std::string Contents(const std::string& dosPath) {
    platform::FileHandle file;
    if (platform::OpenFile(dosPath, platform::OpenMode::readOnly, file) != platform::dosOk)
        return "(none)";
    char buffer[64];
    std::uint32_t got = 0;
    const platform::DosError read = platform::ReadFile(file, buffer, sizeof buffer, got);
    (void)platform::CloseFile(file); // a file only read: nothing to write back
    return read == platform::dosOk ? std::string(buffer, got) : "(unreadable)";
}

// A drive whose root is one of the host directories, as DOS sees it.
void CheckDrive(char letter, const std::string& root) {
    const Roots& roots = TheRoots();
    const std::string drive = std::string(1, letter) + ":\\";
    if (root == roots.longNames || root == roots.link) {
        Require(Search(drive + "*.*") ==
                    "LONGNA~1.TXT LONGNA~2.TXT MY-LON~1.TXT README.TXT SUBDIR~1 ",
                "a drive shows its long names under their aliases",
                [&] { return drive + ": " + Search(drive + "*.*"); });
        Require(Contents(drive + "my-long-notes.txt") == "my-long-notes.txt" &&
                    Contents(drive + "MY-LON~1.TXT") == "my-long-notes.txt",
                "a long name opens as written and by its alias");
        Require(Contents(drive + "LONGNA~1.TXT") == "LONGNA~1.TXT" &&
                    Contents(drive + "longna~2.txt") == "longname-one.txt",
                "a real 8.3 name keeps its name, the long one takes the next alias");
        Require(Search(drive + "SUBDIR~1\\*.*") == ". .. ", "a directory of a long name opens");
    } else if (root == roots.dangling) {
        Require(Search(drive + "*.*").empty(), "a drive behind a link to nothing shows nothing");
        Require(Contents(drive + "README.TXT") == "(none)",
                "a drive behind a link to nothing opens nothing");
    } else if (root == roots.longRoot) {
        Require(Search(drive + "*.*") == "XY~1.Z " && Contents(drive + "XY~1.Z") == "x.y.z",
                "a root of a long name holds its entries");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view setting = fuzzsupport::AsText(data, size);
    // The environment holds no NUL: the setting as far as its first one. It is
    // written into one entry of the environment that stays in place (setenv
    // would keep every value it was ever given).
    fuzzsupport::ScratchDirectory();
    const std::string environment = WithRoots(setting.substr(0, setting.find('\0')));
    static std::string entry = [] {
        std::string text = "TIMBRALE_DRIVES=";
        text.reserve(text.size() + maxSetting + 1);
        return text;
    }();
    if (environment.size() > maxSetting)
        return 0;
    entry.resize(std::string_view("TIMBRALE_DRIVES=").size());
    entry += environment;
    ::putenv(entry.data());
    platform::host::LoadDriveMap();
    const std::array<std::string, 26> loaded = ModelRoots(environment);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter == 'C' && loaded['C' - 'A'].empty())
            continue;
        const std::string root = platform::host::DriveRoot(letter);
        Require(root == loaded[letter - 'A'], "the programs see the root of the setting",
                [&] { return std::string(1, letter) + ": \"" + root + "\""; });
        Require(platform::host::DriveRoot(static_cast<char>(letter - 'A' + 'a')) == root,
                "a drive letter in either case");
        CheckDrive(letter, root);
    }
    return 0;
}
