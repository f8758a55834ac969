#include "platform/host/files/file_attributes.h"

#include "platform/dos_files.h"
#include "platform/host/files/error_map.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform::host {
namespace {

using platform::attrArchive;
using platform::attrDirectory;
using platform::attrHidden;
using platform::attrReadOnly;
using platform::attrSystem;

const char* const dosAttribName = "user.DOSATTRIB";
constexpr std::uint32_t keptBits = attrHidden | attrSystem | attrArchive;

// The stored value, as Samba and Wine write it. Either the plain text form
// "0x20" (what Wine writes; Samba reads it too), or Samba's NDR blob: the
// same text, NUL-ended and padded to an even length (it may be empty), a
// 16-bit version, the version again in 32 bits, then for version 1 the
// attribute word, for versions 3 to 5 a word of valid-field flags (bit 0:
// the attribute is valid) and the attribute word. Numbers are little-endian.
struct StoredAttrib {
    std::string blob;
    std::uint32_t attrib = 0;
    std::size_t attribOffset = 0; // 0: only the text form holds the value
    std::size_t textEnd = 0;      // where the NDR part starts
};

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void PutLittle32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

bool ParseHex(std::string_view text, std::uint32_t& value) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    std::string digits(text.substr(2));
    char* end = nullptr;
    unsigned long parsed = std::strtoul(digits.c_str(), &end, 16);
    if (end == digits.c_str() || *end != '\0')
        return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// The entry whose attributes are read or set: an open descriptor of it, or
// its path.
struct Target {
    int fd = -1;
    const std::string* path = nullptr;

    ssize_t Get(char* buffer, std::size_t size) const {
        return fd >= 0 ? fgetxattr(fd, dosAttribName, buffer, size)
                       : getxattr(path->c_str(), dosAttribName, buffer, size);
    }
    int Set(const std::string& value) const {
        return fd >= 0 ? fsetxattr(fd, dosAttribName, value.data(), value.size(), 0)
                       : setxattr(path->c_str(), dosAttribName, value.data(), value.size(), 0);
    }
    int Mode(mode_t mode) const { return fd >= 0 ? fchmod(fd, mode) : chmod(path->c_str(), mode); }
};

// The stored value, whole: most are a few bytes, but Samba's blob may carry
// more, and a value rewritten with a longer text grows. Empty when there is
// none (or it cannot be read).
std::string StoredBytes(const Target& target) {
    char buffer[512];
    ssize_t length = target.Get(buffer, sizeof buffer);
    if (length >= 0)
        return std::string(buffer, static_cast<std::size_t>(length));
    // Longer than the buffer: asked for its size, then read at that size,
    // again while it keeps growing in between.
    std::string value;
    for (int tries = 0; tries < 4 && errno == ERANGE; ++tries) {
        const ssize_t size = target.Get(nullptr, 0);
        if (size <= 0)
            return {};
        value.resize(static_cast<std::size_t>(size));
        length = target.Get(value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<std::size_t>(length));
            return value;
        }
    }
    return {};
}

// Reads the stored value; false when there is none (or it cannot be read).
bool ReadStored(const Target& target, StoredAttrib& stored) {
    stored.blob = StoredBytes(target);
    if (stored.blob.empty())
        return false;
    const std::string& blob = stored.blob;
    std::size_t nul = blob.find('\0');
    std::string_view text(blob.data(), nul == std::string::npos ? blob.size() : nul);
    bool hexValid = ParseHex(text, stored.attrib);
    if (nul == std::string::npos)
        return hexValid;
    std::size_t at = (nul + 2) & ~std::size_t{1};
    stored.textEnd = at;
    if (at + 6 > blob.size())
        return hexValid;
    unsigned version = static_cast<unsigned char>(blob[at]) |
                       static_cast<unsigned>(static_cast<unsigned char>(blob[at + 1])) << 8;
    at += 6;
    if (version == 1 && at + 4 <= blob.size()) {
        stored.attribOffset = at;
    } else if (version >= 3 && version <= 5 && at + 8 <= blob.size() &&
               (Little32(blob, at) & 1) != 0) {
        stored.attribOffset = at + 4;
    } else {
        return hexValid;
    }
    stored.attrib = Little32(blob, stored.attribOffset);
    return true;
}

std::string HexText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// The stored value with a new attribute word, in the form it had.
std::string Updated(const StoredAttrib& stored, std::uint32_t attrib) {
    if (stored.attribOffset == 0)
        return HexText(attrib);
    std::string rest = stored.blob.substr(stored.textEnd);
    PutLittle32(rest, stored.attribOffset - stored.textEnd, attrib);
    std::string text;
    if (stored.blob[0] != '\0')
        text = HexText(attrib);
    text.push_back('\0');
    if (text.size() % 2 != 0)
        text.push_back('\0');
    return text + rest;
}

} // namespace

std::uint8_t DosAttributes(const std::string& hostPath, const struct stat& info) {
    bool directory = S_ISDIR(info.st_mode);
    std::uint8_t attributes = directory ? attrDirectory : attrArchive;
    StoredAttrib stored;
    if (ReadStored(Target{-1, &hostPath}, stored))
        attributes =
            static_cast<std::uint8_t>((directory ? attrDirectory : 0) | (stored.attrib & keptBits));
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= attrReadOnly;
    return attributes;
}

namespace {

platform::DosError SetAttributesOf(const Target& target, const struct stat& info,
                                   std::uint8_t attributes) {
    bool directory = S_ISDIR(info.st_mode);
    // Read-only: the write bits, given back as the read bits and the umask
    // allow. A file loses them after its other bits are stored, and gets them
    // back before, as a user without the bits could not store them.
    mode_t mode = info.st_mode & 07777;
    mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
    mode_t wanted = mode;
    if (attributes & attrReadOnly) {
        wanted = mode & ~writeBits;
    } else if ((mode & writeBits) == 0) {
        mode_t mask = umask(0);
        umask(mask);
        wanted = mode | S_IWUSR | (((mode & (S_IRGRP | S_IROTH)) >> 1) & ~mask);
    }
    if ((wanted & writeBits) != 0 && wanted != mode && target.Mode(wanted) != 0)
        return DosErrorFromErrno(errno, platform::dosAccessDenied);

    StoredAttrib stored;
    bool present = ReadStored(target, stored);
    std::uint32_t bits = (attributes & (keptBits | attrReadOnly)) | (directory ? attrDirectory : 0);
    std::uint32_t plain = directory ? attrDirectory : attrArchive;
    if (present || (bits & ~std::uint32_t{attrReadOnly}) != plain) {
        std::uint32_t attrib = (stored.attrib & ~std::uint32_t{0x37}) | bits;
        std::string value = present ? Updated(stored, attrib) : HexText(attrib);
        // Without extended attributes only read-only is kept.
        if (target.Set(value) != 0 && errno != ENOTSUP && errno != EOPNOTSUPP)
            return DosErrorFromErrno(errno, platform::dosAccessDenied);
    }
    if ((wanted & writeBits) == 0 && wanted != mode && target.Mode(wanted) != 0)
        return DosErrorFromErrno(errno, platform::dosAccessDenied);
    return platform::dosOk;
}

void MarkArchiveOf(const Target& target) {
    StoredAttrib stored;
    if (!ReadStored(target, stored) || (stored.attrib & attrArchive) != 0)
        return;
    target.Set(Updated(stored, stored.attrib | attrArchive));
}

} // namespace

platform::DosError SetDosAttributes(const std::string& hostPath, const struct stat& info,
                                    std::uint8_t attributes) {
    return SetAttributesOf(Target{-1, &hostPath}, info, attributes);
}

platform::DosError SetDosAttributes(int fd, const struct stat& info, std::uint8_t attributes) {
    return SetAttributesOf(Target{fd, nullptr}, info, attributes);
}

void MarkArchive(const std::string& hostPath) {
    MarkArchiveOf(Target{-1, &hostPath});
}

void MarkArchive(int fd) {
    MarkArchiveOf(Target{fd, nullptr});
}

std::uint32_t DosDateTime(time_t time) {
    struct tm local {};
    if (!localtime_r(&time, &local) || local.tm_year < 80)
        return (1u << 5 | 1u) << 16;
    if (local.tm_year > 207)
        return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
    std::uint32_t date = static_cast<std::uint32_t>((local.tm_year - 80) << 9 |
                                                    (local.tm_mon + 1) << 5 | local.tm_mday);
    std::uint32_t clock =
        static_cast<std::uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | clock;
}

time_t HostTime(std::uint32_t dosDateTime) {
    struct tm local {};
    std::uint32_t date = dosDateTime >> 16;
    std::uint32_t clock = dosDateTime & 0xFFFF;
    local.tm_year = static_cast<int>((date >> 9) + 80);
    local.tm_mon = static_cast<int>((date >> 5 & 0x0F)) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(clock >> 11);
    local.tm_min = static_cast<int>(clock >> 5 & 0x3F);
    local.tm_sec = static_cast<int>((clock & 0x1F) * 2);
    local.tm_isdst = -1;
    return mktime(&local);
}

} // namespace platform::host
