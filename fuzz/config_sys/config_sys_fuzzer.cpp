// The installer's device line added to CONFIG.SYS, on any file and any line:
// the file is kept whole as CONFIG.svg; CONFIG.SYS becomes its lines (the
// rules of DOS and LF texts, lines of any length, a plain model of them) each
// ended as the file's lines end (CR LF, or LF for an LF text), then the new
// line; no temporary file is left; and the file's read-only and hidden
// attributes are given back.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_model.h"
#include "install/config_line.h"
#include "platform/dos_files.h"
#include "platform/host/files/drive_map.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace tmbinstall;

namespace {

using fuzzsupport::Require;

std::string_view LineEnd(std::string_view text) {
    return fuzzsupport::IsLfText(text) ? "\n" : "\r\n";
}

std::string ModelRewritten(std::string_view text) {
    std::string out;
    for (const std::string& line : fuzzsupport::TextLines(text, std::string::npos))
        out += line + std::string(LineEnd(text));
    return out;
}

const std::string& Root() {
    static const std::string root = [] {
        const std::string dir = fuzzsupport::ScratchDirectory() + "/boot";
        std::filesystem::create_directories(dir);
        ::setenv("TIMBRALE_DRIVES", ("C=" + dir).c_str(), 1);
        platform::host::LoadDriveMap();
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: read-only (bit 0) and hidden (bit 1); then the line, NUL, the file.
    if (size < 1)
        return 0;
    const std::string_view rest = fuzzsupport::AsText(data + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string line(rest.substr(0, nul));
    const std::string_view file = nul == std::string_view::npos ? "" : rest.substr(nul + 1);

    const std::string host = Root() + "/CONFIG.SYS";
    std::filesystem::remove(Root() + "/CONFIG.svg");
    ::chmod(host.c_str(), 0644);
    fuzzsupport::WriteHostFile(host, file);
    if (data[0] & 2)
        ::setxattr(host.c_str(), "user.DOSATTRIB", "0x22", 4, 0);
    else
        ::removexattr(host.c_str(), "user.DOSATTRIB");
    if (data[0] & 1)
        ::chmod(host.c_str(), 0444);
    std::uint8_t before = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", before) == platform::dosOk,
            "the file's attributes are read");

    AddConfigLine(SpeechState{}, line, "C:", "CONFIG", "SYS"); // silent: no driver is looked for
    std::uint8_t after = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", after) == platform::dosOk,
            "the file's attributes are read again");
    Require(after == before, "the attributes are given back");

    ::chmod(host.c_str(), 0644);
    Require(fuzzsupport::ReadHostFile(Root() + "/CONFIG.svg") == file,
            "the file is kept whole as CONFIG.svg");
    Require(fuzzsupport::ReadHostFile(host) ==
                ModelRewritten(file) + line + std::string(LineEnd(file)),
            "CONFIG.SYS is its lines and the new one");
    Require(!std::filesystem::exists(Root() + "/CONFIG.$$$"), "no temporary file is left");
    return 0;
}
