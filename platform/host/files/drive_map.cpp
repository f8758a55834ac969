#include "platform/host/files/drive_map.h"

#include "platform/drive_setting.h"
#include "platform/host/files/dos_names.h"
#include "platform/host/files/host_drive.h"
#include "platform/host/files/memory_drive.h"
#include "platform/host/process/run_reset.h"
#include "platform/host/support/split_text.h"

#include <algorithm>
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

// A host root and the identity of the directory it named.
struct KeptRoot {
    std::string path;
    std::pair<dev_t, ino_t> identity;
};

// The current place found last, and what it was found from: the host's
// current directory and the identity of every mapped host root. While
// neither changes (a root that is a link re-pointed changes its identity),
// the place is the same, and resolving a path costs no walk of the host's
// path. Every change of the drive map forgets it.
struct PlaceFound {
    bool valid = false;
    bool fixed = false; // found from nothing on the host: holds until forgotten
    std::string cwd;
    std::vector<KeptRoot> roots;
    CurrentPlace place;
};
PlaceFound placeFound;

// The host directories a drive letter stands for: its diskettes, or its one
// root. None for a letter in memory.
template <typename Visit> void ForEachHostRoot(Visit visit) {
    for (int i = 0; i < 26; ++i) {
        if (driveMap.roots[i].empty() || MemoryDriveOf(static_cast<char>('A' + i)))
            continue;
        if (driveMap.diskettes[i].empty())
            visit(i, driveMap.roots[i]);
        else
            for (const std::string& root : driveMap.diskettes[i])
                visit(i, root);
    }
}

std::pair<dev_t, ino_t> Identity(const std::string& root) {
    struct stat info {};
    if (stat(root.c_str(), &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}

// Each distinct host root with the identity it has now.
std::vector<KeptRoot> RootIdentities() {
    std::vector<KeptRoot> kept;
    ForEachHostRoot([&kept](int, const std::string& root) {
        for (const KeptRoot& seen : kept)
            if (seen.path == root)
                return;
        kept.push_back(KeptRoot{root, Identity(root)});
    });
    return kept;
}

// True while every host root is the directory it was when the place was
// found.
bool SameRoots(const std::vector<KeptRoot>& kept) {
    return std::all_of(kept.begin(), kept.end(),
                       [](const KeptRoot& root) { return Identity(root.path) == root.identity; });
}

bool AnyHostRoot() {
    bool any = false;
    ForEachHostRoot([&any](int, const std::string&) { any = true; });
    return any;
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
    // A drive of several diskettes holds a place on any of them: the current
    // directory stays on the drive when its diskette is changed. A root
    // written for several letters is resolved once.
    std::vector<std::pair<const std::string*, std::string>> resolved;
    ForEachHostRoot([&](int i, const std::string& written) {
        auto seen = std::find_if(resolved.begin(), resolved.end(),
                                 [&written](const auto& item) { return *item.first == written; });
        if (seen == resolved.end())
            seen = resolved.insert(resolved.end(), {&written, RealPath(written)});
        const std::string& root = seen->second;
        std::string rest;
        if (root.empty() || !Below(root, path, rest))
            return;
        if (best < 0 || root.size() > bestLength) {
            best = i;
            bestLength = root.size();
            bestRest = rest;
        }
    });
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

const CurrentPlace& CurrentLocation() {
    EnsureLoaded();
    if (placeFound.valid && placeFound.fixed)
        return placeFound.place;
    // With no host directory mapped and C: in memory, the place is C:'s root
    // wherever the host's current directory is: nothing to look at.
    if (!placeFound.valid && !AnyHostRoot() && MemoryDriveOf('C')) {
        placeFound = PlaceFound{};
        placeFound.valid = placeFound.fixed = true;
        return placeFound.place;
    }
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        buffer[0] = '\0';
    if (placeFound.valid && placeFound.cwd == buffer && SameRoots(placeFound.roots))
        return placeFound.place;
    std::string hostCwd(buffer);
    std::vector<KeptRoot> roots = RootIdentities();
    CurrentPlace place = FindCurrentPlace(hostCwd);
    for (const std::string& name : place.components)
        place.dosNames.push_back(UpperName(DosFormOfHostName(name)));
    placeFound = PlaceFound{true, false, std::move(hostCwd), std::move(roots), std::move(place)};
    return placeFound.place;
}

namespace {

// The host directory of a letter; the current place is looked at only for an
// unmapped C:.
template <typename Place> std::string RootOf(char letter, Place place) {
    EnsureLoaded();
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        return {};
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (!driveMap.roots[index].empty())
        return driveMap.roots[index];
    if (index == 'C' - 'A') {
        const CurrentPlace& now = place();
        if (now.error == platform::dosOk && now.drive == 'C')
            return "/";
    }
    return {};
}

} // namespace

std::string DriveRoot(char letter) {
    return RootOf(letter, []() -> const CurrentPlace& { return CurrentLocation(); });
}

bool DriveMapped(char letter) {
    return MemoryDriveOf(letter) || !DriveRoot(letter).empty();
}

std::string DriveRootName(char letter) {
    return DriveRootName(letter, CurrentLocation());
}

std::string DriveRootName(char letter, const CurrentPlace& place) {
    if (MemoryDriveOf(letter))
        return MemoryRootName(letter);
    return RootOf(letter, [&place]() -> const CurrentPlace& { return place; });
}

platform::DosError OpenDriveRoot(char letter, std::unique_ptr<DriveDirectory>& root) {
    if (std::shared_ptr<MemoryDrive> memory = MemoryDriveOf(letter))
        return OpenMemoryRoot(memory, letter, root);
    std::string path = DriveRoot(letter);
    if (path.empty())
        return platform::dosInvalidDrive;
    return OpenHostRoot(path, root);
}

} // namespace platform::host

void platform::ReloadDriveSetting() {
    platform::host::LoadDriveMap();
}
