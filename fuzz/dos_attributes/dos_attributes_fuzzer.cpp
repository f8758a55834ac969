// Hidden, system and archive as the extended attribute user.DOSATTRIB keeps
// them (Wine's text form, Samba's NDR blob), on any stored value: reading
// gives only the file's attribute bits and the same answer twice; setting
// new attributes and reading again gives them back, and again after a second
// change, in whatever form the value was found. Where the scratch directory
// keeps no extended attributes, files read as archive and only read-only is
// kept.
#include "fuzz/support/fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/host/files/file_attributes.h"

#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using fuzzsupport::Require;

constexpr std::uint8_t fileBits =
    platform::attrReadOnly | platform::attrHidden | platform::attrSystem | platform::attrArchive;

std::uint8_t Read(const std::string& path) {
    struct stat info {};
    Require(::stat(path.c_str(), &info) == 0, "the file is there");
    const std::uint8_t first = platform::host::DosAttributes(path, info);
    Require(platform::host::DosAttributes(path, info) == first, "reading twice gives one answer");
    Require((first & ~fileBits) == 0, "a file has only a file's attribute bits");
    return first;
}

// True when the scratch directory's file system keeps user.DOSATTRIB.
bool KeepsAttributes(const std::string& path) {
    static const bool keeps = ::setxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0) == 0;
    return keeps;
}

void SetAndRead(const std::string& path, std::uint8_t wanted) {
    struct stat info {};
    Require(::stat(path.c_str(), &info) == 0, "the file is there");
    Require(platform::host::SetDosAttributes(path, info, wanted) == platform::dosOk,
            "the attributes are set");
    const std::uint8_t got = Read(path);
    const std::uint8_t kept = KeepsAttributes(path)
                                  ? wanted & fileBits
                                  : (wanted & platform::attrReadOnly) | platform::attrArchive;
    Require(got == kept, "the attributes set are read back",
            [&] { return std::to_string(wanted) + " set, " + std::to_string(got) + " read"; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: the attributes to set; then the stored value (none when empty).
    if (size < 1)
        return 0;
    const std::string path = fuzzsupport::ScratchDirectory() + "/ATTRIB.TXT";
    fuzzsupport::WriteHostFile(path, std::string_view("x"));
    ::chmod(path.c_str(), 0644);
    const bool keeps = KeepsAttributes(path);
    ::removexattr(path.c_str(), "user.DOSATTRIB");
    if (size > 1 && keeps)
        Require(::setxattr(path.c_str(), "user.DOSATTRIB", data + 1, size - 1, 0) == 0,
                "the stored value is kept");

    Read(path);
    SetAndRead(path, data[0]);
    SetAndRead(path, static_cast<std::uint8_t>(~data[0]));
    ::chmod(path.c_str(), 0644);
    return 0;
}
