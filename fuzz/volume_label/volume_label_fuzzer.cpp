// A drive's volume label from any bytes of the file .label in its root: the
// first line of it, cut at CR, LF, NUL or Ctrl-Z and at 11 characters, in
// upper case; and the name a directory search gives it.
#include "fuzz/support/fuzz_support.h"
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
    if (found) {
        const std::string entry = platform::host::LabelEntryName(label);
        Require(entry == (label.size() <= 8 ? label : label.substr(0, 8) + "." + label.substr(8)),
                "a search gives the label as a name and an extension");
    }
    return 0;
}
