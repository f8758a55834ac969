/*
 * Ties drive letters to host directories, as set in an environment variable, and tells which drive
 * and path the host's current directory stands for. The setting is read at the first question and
 * kept; calling LoadDriveMap again discards the table and reads it anew. A letter's root is looked
 * up in that table, and an unset C falls back on where the current directory lies.
 */
#include "platform/host/drive_map.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform::host {
namespace {

struct DriveMap {
    // Set even when no drive is configured, so that an empty table is not read again at every
    // call.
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
    std::string part;
    for (char c : path) {
        // Leading, doubled and trailing slashes give no empty parts: "/a//b/" becomes a and b.
        if (c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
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
    // The slash test keeps /srv/data from containing /srv/database. The remainder keeps its
    // leading slash, which SplitHostPath drops.
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        rest = path.substr(root.size());
        return true;
    }
    return false;
}

} // namespace

void LoadDriveMap() {
    driveMap = DriveMap{};
    driveMap.loaded = true;
    const char* setting = std::getenv("TIMBRALE_DRIVES");
    if (!setting)
        return;
    std::string text = setting;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(start, end - start);
        std::size_t equals = item.find('=');
        if (equals != std::string::npos) {
            std::string letter = item.substr(0, equals);
            std::string dir = item.substr(equals + 1);
            while (!letter.empty() && std::isspace(static_cast<unsigned char>(letter.back())))
                letter.pop_back();
            while (!letter.empty() && std::isspace(static_cast<unsigned char>(letter.front())))
                letter.erase(letter.begin());
            if (letter.size() == 2 && letter[1] == ':')
                letter.pop_back();
            if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0])) &&
                !dir.empty()) {
                while (dir.size() > 1 && dir.back() == '/')
                    dir.pop_back();
                int index = std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
                // When a letter is given twice, the later item wins.
                driveMap.roots[index] = dir;
            }
        }
        start = end + 1;
    }
}

CurrentPlace CurrentLocation() {
    EnsureLoaded();
    CurrentPlace place;
    // Links are resolved here and in the roots alike, because Below compares the paths as text.
    std::string cwd = RealPath(HostCurrentDirectory());
    std::size_t bestLength = 0;
    int best = -1;
    std::string bestRest;
    if (!cwd.empty()) {
        for (int i = 0; i < 26; ++i) {
            if (driveMap.roots[i].empty())
                continue;
            std::string root = RealPath(driveMap.roots[i]);
            std::string rest;
            if (root.empty() || !Below(root, cwd, rest))
                continue;
            // The deepest root wins: in /srv/games/x, /srv/games beats /srv. Between roots of
            // equal length the earlier letter stays, as the test is strict.
            if (best < 0 || root.size() > bestLength) {
                best = i;
                bestLength = root.size();
                bestRest = rest;
            }
        }
    }
    if (best >= 0) {
        place.drive = static_cast<char>('A' + best);
        place.components = SplitHostPath(bestRest);
        return place;
    }
    place.drive = 'C';
    // Outside every root, C stands for the host's whole tree, but only while C has no root of its
    // own.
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
    // An unset C is the host's root only when CurrentLocation falls back on it; while the current
    // directory lies below D's root, say, C has none.
    if (index == 'C' - 'A') {
        CurrentPlace place = CurrentLocation();
        if (place.error == platform::dosOk && place.drive == 'C')
            return "/";
    }
    return {};
}

} // namespace platform::host
