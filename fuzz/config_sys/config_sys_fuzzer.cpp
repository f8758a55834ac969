// The installer's device line added to CONFIG.SYS, on any file and any line:
// the file is kept whole as CONFIG.svg; CONFIG.SYS becomes its lines (the DOS
// rules, lines of any length, a plain model of them here) each ended by CR
// LF, then the new line; and the file's read-only and hidden attributes are
// given back.
#include "fuzz/support/fuzz_support.h"
#include "install/config_line.h"
#include "platform/dos_files.h"

#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: read-only (bit 0) and hidden (bit 1); then the line, NUL, the file.
    if (size < 1)
        return 0;
    const std::string_view rest = fuzzsupport::AsText(data + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string line(rest.substr(0, nul));
    const std::string_view file = nul == std::string_view::npos ? "" : rest.substr(nul + 1);

    const fuzzsupport::MemoryDriveRun drive;
    drive->MakeFile("CONFIG.SYS", std::string(file), 0, data[0] & 1 ? 0444 : 0644);
    if (data[0] & 2)
        Require(platform::SetFileAttributes(
                    "C:\\CONFIG.SYS",
                    static_cast<std::uint8_t>(platform::attrHidden | platform::attrArchive |
                                              (data[0] & 1 ? platform::attrReadOnly : 0))) ==
                    platform::dosOk,
                "the file is hidden");
    std::uint8_t before = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", before) == platform::dosOk,
            "the file's attributes are read");
    Require((before & (platform::attrReadOnly | platform::attrHidden)) == (data[0] & 3),
            "the file is read-only and hidden as laid");

    AddConfigLine(line, "C:", "CONFIG", "SYS");
    std::uint8_t after = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", after) == platform::dosOk,
            "the file's attributes are read again");
    Require(after == before, "the attributes are given back");

    Require(drive.Read("CONFIG.svg") == file, "the file is kept whole as CONFIG.svg");
    Require(drive.Read("CONFIG.SYS") == ModelRewritten(file) + line + "\r\n",
            "CONFIG.SYS is its lines and the new one");
    return 0;
}
