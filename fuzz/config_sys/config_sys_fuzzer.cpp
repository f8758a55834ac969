// The installer's device line added to CONFIG.SYS, on any file and any line:
// the file is kept whole as CONFIG.svg; CONFIG.SYS becomes its lines (the DOS
// rules, lines of any length, a plain model of them here) each ended by CR
// LF, then the new line; and the file's read-only and hidden attributes are
// given back.
#include "fuzz/support/fuzz_support.h"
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

// Lines end at CR or CR LF, a lone LF belongs to its line, Ctrl-Z ends the
// text, a last line without CR counts; none is cut.
std::string ModelRewritten(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos)
            end = text.size();
        out.append(text.substr(start, end - start));
        out += "\r\n";
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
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

    AddConfigLine(line, "C:", "CONFIG", "SYS");
    std::uint8_t after = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", after) == platform::dosOk,
            "the file's attributes are read again");
    Require(after == before, "the attributes are given back");

    ::chmod(host.c_str(), 0644);
    Require(fuzzsupport::ReadHostFile(Root() + "/CONFIG.svg") == file,
            "the file is kept whole as CONFIG.svg");
    Require(fuzzsupport::ReadHostFile(host) == ModelRewritten(file) + line + "\r\n",
            "CONFIG.SYS is its lines and the new one");
    return 0;
}
