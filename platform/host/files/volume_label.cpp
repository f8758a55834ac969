/*
 * Takes a drive's volume label from the start of the .label file in its host root, cut to DOS's
 * eleven characters, and splits a label into the 8.3 form of a directory entry.
 */
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/support/owned_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::host {

std::string LabelText(std::string_view bytes) {
    std::string label;
    for (char c : bytes) {
        if (c == '\r' || c == '\n' || c == '\0' || c == '\x1A' || label.size() == 11)
            break;
        label += c;
    }
    return UpperName(label);
}

bool ReadVolumeLabel(const std::string& root, std::string& label, time_t& modified) {
    label.clear();
    modified = 0;
    std::string file = JoinHostPath(root, ".label");
    // Without O_NONBLOCK the open of a FIFO with this name would wait for a writer; the S_ISREG
    // test then keeps got at -1 for what is not a plain file.
    OwnedFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid())
        return false;
    struct stat info {};
    char buffer[64];
    ssize_t got = -1;
    if (fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode))
        got = read(fd.Get(), buffer, sizeof buffer);
    if (got <= 0)
        return false;
    label = LabelText(std::string_view(buffer, static_cast<std::size_t>(got)));
    modified = info.st_mtime;
    // A file that begins with a line end has no label: the result is false, though modified is
    // already set.
    return !label.empty();
}

// ABCDEFGHIJK becomes ABCDEFGH.IJK; eight characters or fewer get no dot.
std::string LabelEntryName(const std::string& label) {
    if (label.size() <= 8)
        return label;
    return label.substr(0, 8) + "." + label.substr(8);
}

} // namespace platform::host
