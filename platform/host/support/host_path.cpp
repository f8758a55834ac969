/*
 * Builds a path in a new string from a directory and a name.
 */
#include "platform/host/support/host_path.h"

namespace platform::host {

std::string JoinHostPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // The empty test comes first because back() needs a character.
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

} // namespace platform::host
