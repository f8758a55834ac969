// The drive setting (TIMBRALE_DRIVES) on any text, through the environment
// as the programs read it: every letter but C: (which also stands for the
// host's root when unmapped) has the root the platform's rules give it (a
// plain model of them here), in either case.
#include "fuzz/support/fuzz_support.h"
#include "platform/host/files/drive_map.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

using fuzzsupport::Require;

// The longest setting the target gives the environment (its -max_len).
constexpr std::size_t maxSetting = 512;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view setting = fuzzsupport::AsText(data, size);
    // The environment holds no NUL: the setting as far as its first one. It is
    // written into one entry of the environment that stays in place (setenv
    // would keep every value it was ever given).
    fuzzsupport::ScratchDirectory();
    const std::string environment(setting.substr(0, setting.find('\0')));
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
    }
    return 0;
}
