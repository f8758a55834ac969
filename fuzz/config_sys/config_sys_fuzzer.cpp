// The installer's device line added to CONFIG.SYS, on any file and any line:
// the file is kept whole as CONFIG.svg; CONFIG.SYS becomes its lines (the
// rules of DOS and LF texts, lines of any length, a plain model of them) each
// ended as the file's lines end (CR LF, or LF for an LF text), then the new
// line; no temporary file is left; and the file's read-only and hidden
// attributes are given back.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/model_code.h"
#include "fuzz/support/text_model.h"
#include "install/config_line.h"
#include "platform/dos_files.h"

#include <cstring>
#include <string>
#include <vector>

using namespace tmbinstall;

namespace {

using fuzzsupport::Require;

std::string_view LineEnd(std::string_view text) {
    return fuzzsupport::IsLfText(text) ? "\n" : "\r\n";
}

// The file written back: its lines, each ended as its lines end, and the
// new line last (the lines' buffers kept from run to run).
FUZZ_MODEL_CODE const std::string& ModelRewritten(std::string_view text, std::string_view line) {
    static std::vector<std::string_view> lines;
    static std::string out;
    fuzzsupport::TextLineViews(text, lines, std::string::npos);
    const std::string_view lineEnd = LineEnd(text);
    std::size_t size = line.size() + lineEnd.size();
    for (std::string_view each : lines)
        size += each.size() + lineEnd.size();
    out.resize(size);
    char* at = out.data();
    auto put = [&at](std::string_view piece) FUZZ_MODEL_CODE {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    for (std::string_view each : lines) {
        put(each);
        put(lineEnd);
    }
    put(line);
    put(lineEnd);
    return out;
}

// The file as laid: read-only (bit 0) and hidden (bit 1) as the input asks,
// read back from the drive itself (its kept bits, and read-only for a file
// without write bits). Gives its attributes.
FUZZ_MODEL_CODE std::uint8_t LayConfig(const fuzzsupport::MemoryDriveRun& drive, std::uint8_t bits,
                                       std::string_view file) {
    drive->MakeFile("CONFIG.SYS", std::string(file), 0, bits & 1 ? 0444 : 0644);
    if (bits & 2)
        Require(
            drive->SetKeptAttributes("CONFIG.SYS", platform::attrHidden | platform::attrArchive),
            "the file is hidden");
    time_t laidTime = 0;
    mode_t laidMode = 0;
    std::uint8_t kept = 0;
    Require(drive->Entry("CONFIG.SYS", laidTime, laidMode, kept), "the file is laid");
    const std::uint8_t before =
        static_cast<std::uint8_t>(kept | ((laidMode & 0222) == 0 ? platform::attrReadOnly : 0));
    Require((before & (platform::attrReadOnly | platform::attrHidden)) == (bits & 3),
            "the file is read-only and hidden as laid");
    return before;
}

FUZZ_MODEL_CODE void CheckChange(const fuzzsupport::MemoryDriveRun& drive, std::uint8_t before,
                                 std::string_view file, std::string_view line) {
    std::uint8_t after = 0;
    Require(platform::GetFileAttributes("C:\\CONFIG.SYS", after) == platform::dosOk,
            "the file's attributes are read again");
    Require(after == before, "the attributes are given back");

    const std::string* backup = drive->FileBytes("CONFIG.svg");
    Require(backup && *backup == file, "the file is kept whole as CONFIG.svg");
    const std::string* rewritten = drive->FileBytes("CONFIG.SYS");
    Require(rewritten && *rewritten == ModelRewritten(file, line),
            "CONFIG.SYS is its lines and the new one");
    Require(!drive->FileBytes("CONFIG.$$$"), "no temporary file is left");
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
    const std::uint8_t before = LayConfig(drive, data[0], file);
    AddConfigLine(SpeechState{}, line, "C:", "CONFIG", "SYS"); // silent: no driver is looked for
    CheckChange(drive, before, file, line);
    return 0;
}
