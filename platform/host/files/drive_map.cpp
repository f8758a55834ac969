#include "platform/host/files/drive_map.h"

#include "platform/drive_setting.h"
#include "platform/host/support/split_text.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform::host {
namespace {

struct DriveMap {
    bool loaded = false;
    std::array<std::string, 26> roots;
};

DriveMap driveMap;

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

std::array<std::string, 26> ParseDriveSetting(std::string_view setting) {
    std::array<std::string, 26> roots;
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
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        roots[std::toupper(static_cast<unsigned char>(letter[0])) - 'A'] = dir;
    }
    return roots;
}

void LoadDriveMap() {
    driveMap = DriveMap{};
    driveMap.loaded = true;
    if (const char* setting = std::getenv("TIMBRALE_DRIVES"))
        driveMap.roots = ParseDriveSetting(setting);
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
        if (driveMap.roots[i].empty())
            continue;
        std::string root = RealPath(driveMap.roots[i]);
        std::string rest;
        if (root.empty() || !Below(root, path, rest))
            continue;
        if (best < 0 || root.size() > bestLength) {
            best = i;
            bestLength = root.size();
            bestRest = rest;
        }
    }
    if (best < 0)
        return false;
    drive = static_cast<char>('A' + best);
    components = SplitHostPath(bestRest);
    return true;
}

CurrentPlace CurrentLocation() {
    EnsureLoaded();
    CurrentPlace place;
    std::string cwd = RealPath(HostCurrentDirectory());
    if (!cwd.empty() && FindOnDrives(cwd, place.drive, place.components))
        return place;
    place.drive = 'C';
    if (cwd.empty() || !driveMap.roots['C' - 'A'].empty()) {
        place.error = platform::dosPathNotFound;
        return place;
    }
    place.components = SplitHostPath(cwd);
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

} // namespace platform::host

void platform::ReloadDriveSetting() {
    platform::host::LoadDriveMap();
}
