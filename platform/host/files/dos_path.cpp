#include "platform/host/files/dos_path.h"

#include "platform/code_page.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/support/split_text.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <optional>

namespace platform::host {
namespace {

using platform::DosError;
using platform::dosOk;

bool IsNameChar(unsigned char c, bool wildcards) {
    if (c <= 0x20 || c == 0x7F)
        return false;
    if (c == '*' || c == '?')
        return wildcards;
    static const std::string_view forbidden = "\"+,./:;<=>[\\]|";
    return forbidden.find(static_cast<char>(c)) == std::string_view::npos;
}

// One component of a path on the way to the host.
struct Component {
    std::string dosName; // upper case, 8.3 form
    std::string written; // as the program wrote it, cut to 8.3
    std::string raw;     // as written, upper case, not cut
    std::string host;    // host name when already known (the current directory)
    bool bad = false;    // not a valid DOS name
};

// Cuts a written component to DOS's 8.3 form; false when it is no DOS name.
bool CutToDosName(std::string_view text, bool wildcards, std::string& cut) {
    std::size_t dot = text.find('.');
    std::string_view base = text.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string_view::npos)
        return false;
    for (char c : base)
        if (!IsNameChar(static_cast<unsigned char>(c), wildcards))
            return false;
    for (char c : ext)
        if (!IsNameChar(static_cast<unsigned char>(c), wildcards))
            return false;
    cut.assign(base.substr(0, 8));
    if (!ext.empty()) {
        cut.push_back('.');
        cut.append(ext.substr(0, 3));
    }
    return true;
}

// The status of a host entry (a link's target) and whether it is a link.
bool EntryStatus(const std::string& full, struct stat& info, bool& isLink) {
    struct stat own {};
    if (lstat(full.c_str(), &own) != 0)
        return false;
    isLink = S_ISLNK(own.st_mode);
    if (!isLink) {
        info = own;
        return true;
    }
    return stat(full.c_str(), &info) == 0;
}

// Finds the host entry of a DOS name in a directory; the first in byte order
// when several match.
bool FindHostEntry(const std::string& directory, const std::string& dosName, std::string& hostName,
                   struct stat& info, bool& isLink) {
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (dirent* item = readdir(dir)) {
        std::string_view name = item->d_name;
        std::string dosForm = DosFormOfHostName(name);
        if (!IsDosName(dosForm) || UpperName(dosForm) != dosName)
            continue;
        if (found && name >= hostName)
            continue;
        struct stat entryInfo {};
        bool entryIsLink = false;
        std::string full = JoinHostPath(directory, name);
        if (!EntryStatus(full, entryInfo, entryIsLink))
            continue;
        if (!S_ISREG(entryInfo.st_mode) && !S_ISDIR(entryInfo.st_mode))
            continue;
        hostName = name;
        info = entryInfo;
        isLink = entryIsLink;
        found = true;
    }
    closedir(dir);
    return found;
}

} // namespace

std::string UpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string DosFormOfHostName(std::string_view hostName) {
    std::optional<std::string> cp850 = Utf8ToCp850(hostName);
    return cp850 ? *cp850 : std::string(hostName);
}

std::string HostFormOfDosName(std::string_view dosName) {
    return Cp850ToUtf8(dosName);
}

bool IsDosName(std::string_view name) {
    std::string cut;
    return CutToDosName(name, false, cut) && cut == name;
}

std::string FcbForm(std::string_view name) {
    std::string fcb(11, ' ');
    if (name == "." || name == "..") {
        fcb.replace(0, name.size(), name);
        return fcb;
    }
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    auto fill = [&fcb](std::string_view part, std::size_t start, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (std::size_t j = i; j < width; ++j)
                    fcb[start + j] = '?';
                return;
            }
            fcb[start + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return UpperName(fcb);
}

bool FcbMatch(const std::string& pattern, const std::string& name) {
    if (pattern.size() != 11 || name.size() != 11)
        return false;
    std::string upperName = UpperName(name);
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != upperName[i])
            return false;
    return true;
}

bool ListDosEntries(const std::string& directory, std::vector<HostEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return false;
    while (dirent* item = readdir(dir)) {
        std::string_view name = item->d_name;
        std::string dosForm = DosFormOfHostName(name);
        if (!IsDosName(dosForm))
            continue;
        HostEntry entry;
        entry.hostName = name;
        entry.dosName = UpperName(dosForm);
        if (stat(JoinHostPath(directory, entry.hostName).c_str(), &entry.info) != 0)
            continue;
        if (!S_ISREG(entry.info.st_mode) && !S_ISDIR(entry.info.st_mode))
            continue;
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
        return a.dosName != b.dosName ? a.dosName < b.dosName : a.hostName < b.hostName;
    });
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [](const HostEntry& a, const HostEntry& b) { return a.dosName == b.dosName; }),
        entries.end());
    return true;
}

bool HostReadOnly(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

DosError ResolveDosPath(std::string_view dosPath, HostPath& path, bool pattern) {
    path = HostPath{};
    if (dosPath.empty())
        return platform::dosPathNotFound;

    std::string_view rest = dosPath;
    CurrentPlace place = CurrentLocation();
    bool driveGiven =
        rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]));
    char drive = place.drive;
    if (driveGiven) {
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
    }
    path.drive = drive;
    path.root = DriveRoot(drive);
    if (path.root.empty())
        return drive == place.drive && place.error != dosOk ? place.error
                                                            : platform::dosInvalidDrive;

    std::vector<Component> components;
    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    if (!absolute && drive == place.drive) {
        if (place.error != dosOk)
            return place.error;
        for (const std::string& name : place.components) {
            std::string dosName = UpperName(DosFormOfHostName(name));
            components.push_back(Component{dosName, name, dosName, name});
        }
    }

    // The written components, each cut to its DOS form.
    std::vector<std::string_view> parts = SplitText(rest, "\\/");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        bool last = i + 1 == parts.size();
        if (part == ".")
            continue;
        if (part == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        Component component;
        component.raw = UpperName(part);
        std::string cut;
        if (CutToDosName(part, pattern && last, cut)) {
            component.written = cut;
            component.dosName = UpperName(cut);
        } else {
            component.written = std::string(part);
            component.dosName = component.raw;
            component.bad = true;
        }
        components.push_back(std::move(component));
    }
    // The current directory, given back in the form GetCurrentDirectory
    // gives it, is found again even where its host names are no DOS names.
    if (absolute && drive == place.drive && place.error == dosOk &&
        components.size() >= place.components.size()) {
        bool same = true;
        for (std::size_t i = 0; i < place.components.size() && same; ++i)
            same = components[i].raw == UpperName(DosFormOfHostName(place.components[i]));
        for (std::size_t i = 0; i < place.components.size() && same; ++i) {
            components[i].host = place.components[i];
            components[i].bad = false;
        }
    }
    for (std::size_t i = 0; i + 1 < components.size(); ++i)
        if (components[i].bad)
            return platform::dosPathNotFound;

    struct stat info {};
    if (stat(path.root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return platform::dosPathNotFound;
    if (components.empty()) {
        path.isRoot = true;
        path.exists = true;
        path.parent = path.root;
        path.info = info;
        return pattern ? platform::dosPathNotFound : dosOk;
    }

    std::string directory = path.root;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        const Component& component = components[i];
        std::string hostName = component.host;
        bool isLink = false;
        if (hostName.empty()) {
            if (!FindHostEntry(directory, component.dosName, hostName, info, isLink))
                return platform::dosPathNotFound;
        } else if (stat(JoinHostPath(directory, hostName).c_str(), &info) != 0) {
            return platform::dosPathNotFound;
        }
        if (!S_ISDIR(info.st_mode))
            return platform::dosPathNotFound;
        directory = JoinHostPath(directory, hostName);
    }
    if (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    path.parent = directory;

    const Component& last = components.back();
    path.dosName = last.dosName;
    path.name = last.host.empty() ? HostFormOfDosName(last.written) : last.host;
    if (last.bad) {
        path.badName = true;
        return platform::dosFileNotFound;
    }
    if (pattern)
        return dosOk;
    if (!last.host.empty()) {
        path.exists = EntryStatus(path.HostName(), path.info, path.isLink);
        return dosOk;
    }
    std::string hostName;
    if (FindHostEntry(directory, last.dosName, hostName, path.info, path.isLink)) {
        path.name = hostName;
        path.exists = true;
    }
    return dosOk;
}

} // namespace platform::host
