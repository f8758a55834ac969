/*
 * Appends lines to a file, each as one string written under a mutex so that lines from several
 * threads do not mix, and escapes a text so that it fits on one line.
 */
#include "speechdrv/line_file.h"

#include "platform/hex_byte.h"
#include "platform/write_all.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tmbspeak {

bool LineFile::Open(const std::string& path, std::string& error) {
    // A file opened again replaces the one before.
    fd_.Reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600));
    if (!fd_.Valid())
        error = path + ": " + std::strerror(errno);
    return fd_.Valid();
}

void LineFile::WriteLine(const std::string& line) {
    if (!fd_.Valid())
        return;
    std::string bytes = line + '\n';
    std::lock_guard lock(mutex_);
    platform::WriteAll(fd_.Get(), bytes); // a full disk loses the line, not the driver
}

std::string EscapeForLine(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        // Unsigned, since a signed char would make UTF-8 bytes from 80h up negative and escape
        // them too. A tab becomes \x09; the backslash is escaped so that the result stays
        // unambiguous.
        if (byte < 0x20 || byte == '\\') {
            out += "\\x";
            platform::AppendHexByte(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace tmbspeak
