// A drive's volume label from any bytes of the file .label in its root (a
// host directory) and of the label given to a drive held in memory: the
// first line of it, cut at CR, LF, NUL or Ctrl-Z and at 11 characters, in
// upper case; and the name a directory search gives it on either drive.
#include "fuzz/support/fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/host/files/drive_map.h"

#include <string>

namespace {

using fuzzsupport::Require;

std::string ModelLabel(std::string_view bytes) {
    std::string label;
    for (char c : bytes.substr(0, 64)) {
        if (c == '\r' || c == '\n' || c == '\0' || c == '\x1A' || label.size() == 11)
            break;
        label += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return label;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string root = fuzzsupport::ScratchDirectory();
    fuzzsupport::WriteHostFile(root + "/.label", std::span(data, size));
    std::string label;
    time_t modified = 0;
    const bool found = platform::host::ReadVolumeLabel(root, label, modified);
    const std::string expected = ModelLabel(fuzzsupport::AsText(data, size));
    Require(found == !expected.empty(), "a drive has a label when its first line has one");
    Require(label == expected, "the label is the first line, cut and upper-cased",
            [&] { return label + " / " + expected; });
    const std::string entryName =
        expected.size() <= 8 ? expected : expected.substr(0, 8) + "." + expected.substr(8);
    if (found)
        Require(platform::host::LabelEntryName(label) == entryName,
                "a search gives the label as a name and an extension");

    const fuzzsupport::MemoryDriveRun drive;
    drive->SetLabel(std::string(fuzzsupport::AsText(data, size)));
    platform::SearchRec search;
    const platform::DosError searched =
        platform::FindFirst("C:\\*.*", platform::attrVolumeLabel, search);
    Require((searched == platform::dosOk) == !expected.empty(),
            "a drive in memory has a label when its first line has one");
    if (searched == platform::dosOk)
        Require(search.entry.name == entryName &&
                    (search.entry.attributes & platform::attrVolumeLabel),
                "the search gives the label of a drive in memory",
                [&] { return search.entry.name + " / " + entryName; });
    return 0;
}
