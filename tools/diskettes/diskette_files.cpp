// The files of the product diskettes that the build makes from this
// repository's sources:
//
//   timbrale_diskette_files profile150 FILE   the standard profile, layout 1.50
//   timbrale_diskette_files text SOURCE FILE  a UTF-8 text as a DOS text
//                                             (code page 850, CR LF)
//
// The diskettes' build brings the profile to layout 2.00 with the suite's own
// converter, so that the fields layout 2.00 added take the converter's values.
#include "platform/code_page.h"
#include "profile/profile_v150.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace profile;

// Offsets of layout 1.50 that hold the same bytes as in layout 2.00.
constexpr std::size_t firstToggles = 962;
constexpr std::size_t readingLevel = 978;

// The standard settings: the first six toggles on, the soft cursor a
// highlighted block, the four windows the screen's halves.
ProfileRecordV150 StandardProfile() {
    ProfileRecordV150 record{};
    const std::uint16_t header = profileSizeV150 - 2;
    record[v150HeaderWord] = static_cast<std::uint8_t>(header & 0xFF);
    record[v150HeaderWord + 1] = static_cast<std::uint8_t>(header >> 8);
    for (std::size_t i = 0; i < 6; ++i)
        record[firstToggles + i] = 1;
    record[readingLevel] = 1;
    record[v150SoftCursorAttribute] = 0x70;
    record[v150SoftCursorAttribute + 1] = 0xDB;
    // Top row, left column, bottom row, right column, counted from 0.
    const std::uint8_t windows[v150WindowCount][4] = {
        {0, 0, 11, 79}, {12, 0, 24, 79}, {0, 0, 24, 39}, {0, 40, 24, 79}};
    for (int w = 0; w < v150WindowCount; ++w)
        for (int c = 0; c < 4; ++c)
            record[v150Windows + 4 * w + c] = windows[w][c];
    return record;
}

bool WriteFile(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "timbrale_diskette_files: cannot write %s\n", path);
    return static_cast<bool>(out);
}

// A UTF-8 text, LF line ends, as a DOS text: CP850, CR LF.
std::optional<std::string> DosText(const std::string& utf8) {
    std::optional<std::string> bytes = platform::Utf8ToCp850(utf8);
    if (!bytes)
        return std::nullopt;
    std::string text;
    for (char c : *bytes) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "profile150" && argc == 3) {
        const ProfileRecordV150 record = StandardProfile();
        return WriteFile(argv[2], std::string(record.begin(), record.end())) ? 0 : 1;
    }
    if (command == "text" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "timbrale_diskette_files: cannot read %s\n", argv[2]);
            return 1;
        }
        std::optional<std::string> text = DosText(source.str());
        if (!text) {
            std::fprintf(stderr, "timbrale_diskette_files: %s is not UTF-8 within code page 850\n",
                         argv[2]);
            return 1;
        }
        return WriteFile(argv[3], *text) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: timbrale_diskette_files profile150 FILE\n"
                         "       timbrale_diskette_files text SOURCE FILE\n");
    return 2;
}
