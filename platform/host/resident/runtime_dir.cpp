#include "platform/host/resident/runtime_dir.h"

#include "platform/host/resident/interrupt_wire.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::host {

namespace {

std::string SettingValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Makes one directory level of the user, mode 0700; true when it exists.
bool MakeDirectory(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    return errno == EEXIST;
}

} // namespace

std::filesystem::path RuntimeDirectoryPath() {
    std::string chosen = SettingValue("TIMBRALE_RUNTIME_DIR");
    if (!chosen.empty())
        return chosen;
    std::string xdg = SettingValue("XDG_RUNTIME_DIR");
    if (!xdg.empty())
        return std::filesystem::path(xdg) / "timbrale";
    return "/tmp/timbrale-" + std::to_string(::geteuid());
}

std::optional<std::filesystem::path> RuntimeDirectory(bool create, std::string* problem) {
    std::filesystem::path path = RuntimeDirectoryPath();
    // "/dir/" would be looked at through a link that "dir" may be.
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (problem)
            *problem = path.string() + ": " + why;
        return std::nullopt;
    };
    if (create) {
        // Only the last level is ours to make with 0700; the levels above it
        // (TIMBRALE_RUNTIME_DIR=/some/new/dir) are made the same way.
        std::filesystem::path partial;
        for (const auto& part : path) {
            partial /= part;
            if (partial == partial.root_path())
                continue;
            if (!MakeDirectory(partial))
                return fail(std::strerror(errno));
        }
    }
    // As per-user runtime directories are checked: the user's own directory,
    // itself and not a link, that no one else may enter.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return fail(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return fail("is a symbolic link; give the directory itself");
    if (!S_ISDIR(info.st_mode))
        return fail("is not a directory");
    if (info.st_uid != ::geteuid())
        return fail("belongs to another user");
    if ((info.st_mode & 0077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return fail(std::string("is open to other users (mode ") + mode +
                    "); it must be mode 0700 (chmod 700 " + path.string() + ")");
    }
    return path;
}

std::filesystem::path VectorSocketPath(const std::filesystem::path& directory, std::uint8_t n) {
    return directory / wire::SocketName(n);
}

bool OwnSocketFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace platform::host
