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

#include <string>

using namespace tmbinstall;

namespace {

using fuzzsupport::Require;

std::string_view LineEnd(std::string_view text) {
    return fuzzsupport::IsLfText(text) ? "\n" : "\r\n";
}

// The file written back: its lines, each ended as its lines end, and the
// new line last.
std::string ModelRewritten(std::string_view text, std::string_view line) {
    const std::string_view lineEnd = LineEnd(text);
    std::string out;
    out.reserve(text.size() * 2 + line.size() + lineEnd.size());
    fuzzsupport::ForEachTextLine(text, std::string::npos, [&](std::string_view each) {
        out += each;
        out += lineEnd;
    });
    out += line;
    out += lineEnd;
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
        Require(
            drive->SetKeptAttributes("CONFIG.SYS", platform::attrHidden | platform::attrArchive),
            "the file is hidden");
    // The file as laid, read from the drive itself (its kept bits, and
    // read-only for a file without write bits).
    time_t laidTime = 0;
    mode_t laidMode = 0;
    std::uint8_t kept = 0;
    Require(drive->Entry("CONFIG.SYS", laidTime, laidMode, kept), "the file is laid");
    const std::uint8_t before =
        static_cast<std::uint8_t>(kept | ((laidMode & 0222) == 0 ? platform::attrReadOnly : 0));
    Require((before & (platform::attrReadOnly | platform::attrHidden)) == (data[0] & 3),
            "the file is read-only and hidden as laid");

    AddConfigLine(SpeechState{}, line, "C:", "CONFIG", "SYS"); // silent: no driver is looked for
    std::uint8_t after = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", after) == platform::dosOk,
            "the file's attributes are read again");
    Require(after == before, "the attributes are given back");

    Require(drive.Read("CONFIG.svg") == file, "the file is kept whole as CONFIG.svg");
    Require(drive.Read("CONFIG.SYS") == ModelRewritten(file, line),
            "CONFIG.SYS is its lines and the new one");
    Require(!drive.Holds("CONFIG.$$$"), "no temporary file is left");
    return 0;
}
