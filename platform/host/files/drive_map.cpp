#include "platform/host/files/drive_map.h"

#include "platform/drive_setting.h"
#include "platform/host/files/host_drive.h"
#include "platform/host/files/memory_drive.h"
#include "platform/host/process/run_reset.h"
#include "platform/host/support/split_text.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::host {
namespace {

struct DriveMap {
    bool loaded = false;
    std::array<std::string, 26> roots; // the root of each drive now
    // A drive given several directories: its diskettes, and which is in it.
    std::array<std::vector<std::string>, 26> diskettes;
    std::array<std::size_t, 26> inDrive{};
};

DriveMap driveMap;

// The current place found last, and what it was found from: the host's
// current directory and the identity of every mapped root. While neither
// changes (a root that is a link re-pointed changes its identity), the place
// is the same, and resolving a path costs no walk of the host's path.
struct PlaceFound {
    bool valid = false;
    std::string cwd;
    std::vector<std::pair<dev_t, ino_t>> roots;
    CurrentPlace place;
};
PlaceFound placeFound;

std::vector<std::pair<dev_t, ino_t>> RootIdentities() {
    std::vector<std::pair<dev_t, ino_t>> identities;
    for (int i = 0; i < 26; ++i) {
        const std::vector<std::string> single{driveMap.roots[i]};
        for (const std::string& root :
             driveMap.diskettes[i].empty() ? single : driveMap.diskettes[i]) {
            struct stat info {};
            if (root.empty() || stat(root.c_str(), &info) != 0)
                identities.emplace_back(0, 0);
            else
                identities.emplace_back(info.st_dev, info.st_ino);
        }
    }
    return identities;
}

void EnsureLoaded() {
    if (!driveMap.loaded)
        LoadDriveMap();
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer))
        return {};
    return buffer;
}

std::string HostCurrentDirectory() {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return {};
    return buffer;
}

std::vector<std::string> SplitHostPath(const std::string& path) {
    std::vector<std::string> parts;
    for (std::string_view part : SplitText(path, "/"))
        parts.emplace_back(part);
    return parts;
}

// The remainder of path below root, or false when root does not contain it.
bool Below(const std::string& root, const std::string& path, std::string& rest) {
    if (root == "/") {
        rest = path;
        return true;
    }
    if (path == root) {
        rest.clear();
        return true;
    }
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        rest = path.substr(root.size());
        return true;
    }
    return false;
}

} // namespace

void ForgetCurrentPlace() {
    placeFound.valid = false;
}

void ResetDriveMap() {
    UnmapMemoryDrives();
    driveMap = DriveMap{};
    ForgetCurrentPlace();
}

void LoadDriveMap() {
    ForgetCurrentPlace();
    driveMap = DriveMap{};
    driveMap.loaded = true;
    const char* setting = std::getenv("TIMBRALE_DRIVES");
    if (!setting)
        return;
    for (std::string_view item : SplitText(setting, ";")) {
        std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view letter = item.substr(0, equals);
        std::string dir(item.substr(equals + 1));
        while (!letter.empty() && std::isspace(static_cast<unsigned char>(letter.back())))
            letter.remove_suffix(1);
        while (!letter.empty() && std::isspace(static_cast<unsigned char>(letter.front())))
            letter.remove_prefix(1);
        if (letter.size() == 2 && letter[1] == ':')
            letter.remove_suffix(1);
        if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
            dir.empty())
            continue;
        const int index = std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
        std::vector<std::string> diskettes;
        for (std::string_view part : SplitText(dir, "|")) {
            std::string root(part);
            while (root.size() > 1 && root.back() == '/')
                root.pop_back();
            diskettes.push_back(root);
        }
        if (diskettes.empty())
            continue;
        driveMap.roots[index] = diskettes.front();
        driveMap.diskettes[index] = diskettes.size() > 1 ? diskettes : std::vector<std::string>{};
        driveMap.inDrive[index] = 0;
    }
}

std::vector<DisketteChange> ChangeDiskettes() {
    EnsureLoaded();
    ForgetCurrentPlace();
    std::vector<DisketteChange> changes;
    for (int i = 0; i < 26; ++i) {
        const std::vector<std::string>& diskettes = driveMap.diskettes[i];
        if (diskettes.empty())
            continue;
        driveMap.inDrive[i] = (driveMap.inDrive[i] + 1) % diskettes.size();
        driveMap.roots[i] = diskettes[driveMap.inDrive[i]];
        changes.push_back({static_cast<char>('A' + i), driveMap.roots[i]});
    }
    return changes;
}

std::string DriveSettingNow() {
    EnsureLoaded();
    bool changeable = false;
    for (const std::vector<std::string>& diskettes : driveMap.diskettes)
        changeable = changeable || !diskettes.empty();
    if (!changeable)
        return {};
    std::string setting;
    for (int i = 0; i < 26; ++i) {
        if (driveMap.roots[i].empty())
            continue;
        if (!setting.empty())
            setting += ';';
        setting += static_cast<char>('A' + i);
        setting += '=';
        const std::vector<std::string>& diskettes = driveMap.diskettes[i];
        if (diskettes.empty()) {
            setting += driveMap.roots[i];
            continue;
        }
        // The diskette in the drive first, then the others in their turn.
        for (std::size_t k = 0; k < diskettes.size(); ++k) {
            if (k > 0)
                setting += '|';
            setting += diskettes[(driveMap.inDrive[i] + k) % diskettes.size()];
        }
    }
    return setting;
}

bool FindOnDrives(const std::string& hostPath, char& drive, std::vector<std::string>& components) {
    EnsureLoaded();
    std::string path = RealPath(hostPath);
    if (path.empty())
        return false;
    std::size_t bestLength = 0;
    int best = -1;
    std::string bestRest;
    for (int i = 0; i < 26; ++i) {
        if (MemoryDriveOf(static_cast<char>('A' + i)))
            continue;
        // A drive of several diskettes holds a place on any of them: the
        // current directory stays on the drive when its diskette is changed.
        const std::vector<std::string> single{driveMap.roots[i]};
        const std::vector<std::string>& roots =
            driveMap.diskettes[i].empty() ? single : driveMap.diskettes[i];
        for (const std::string& written : roots) {
            if (written.empty())
                continue;
            std::string root = RealPath(written);
            std::string rest;
            if (root.empty() || !Below(root, path, rest))
                continue;
            if (best < 0 || root.size() > bestLength) {
                best = i;
                bestLength = root.size();
                bestRest = rest;
            }
        }
    }
    if (best < 0)
        return false;
    drive = static_cast<char>('A' + best);
    components = SplitHostPath(bestRest);
    return true;
}

namespace {

// Where the host's current directory is on the drives, found afresh.
CurrentPlace FindCurrentPlace(const std::string& hostCwd) {
    CurrentPlace place;
    std::string cwd = RealPath(hostCwd);
    if (!cwd.empty() && FindOnDrives(cwd, place.drive, place.components))
        return place;
    place.drive = 'C';
    if (MemoryDriveOf('C'))
        return place;
    if (cwd.empty() || !driveMap.roots['C' - 'A'].empty()) {
        place.error = platform::dosPathNotFound;
        return place;
    }
    place.components = SplitHostPath(cwd);
    return place;
}

} // namespace

CurrentPlace CurrentLocation() {
    EnsureLoaded();
    std::string cwd = HostCurrentDirectory();
    std::vector<std::pair<dev_t, ino_t>> roots = RootIdentities();
    if (placeFound.valid && placeFound.cwd == cwd && placeFound.roots == roots)
        return placeFound.place;
    CurrentPlace place = FindCurrentPlace(cwd);
    placeFound = PlaceFound{true, cwd, roots, place};
    return place;
}

std::string DriveRoot(char letter) {
    EnsureLoaded();
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        return {};
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (!driveMap.roots[index].empty())
        return driveMap.roots[index];
    if (index == 'C' - 'A') {
        CurrentPlace place = CurrentLocation();
        if (place.error == platform::dosOk && place.drive == 'C')
            return "/";
    }
    return {};
}

bool DriveMapped(char letter) {
    return MemoryDriveOf(letter) || !DriveRoot(letter).empty();
}

std::string DriveRootName(char letter) {
    if (MemoryDriveOf(letter))
        return std::string("memory:") +
               static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return DriveRoot(letter);
}

platform::DosError OpenDriveRoot(char letter, std::unique_ptr<DriveDirectory>& root) {
    if (std::shared_ptr<MemoryDrive> memory = MemoryDriveOf(letter))
        return OpenMemoryRoot(
            memory, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), root);
    std::string path = DriveRoot(letter);
    if (path.empty())
        return platform::dosInvalidDrive;
    return OpenHostRoot(path, root);
}

} // namespace platform::host

void platform::ReloadDriveSetting() {
    platform::host::LoadDriveMap();
}
