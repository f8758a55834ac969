// The text file reader of the platform on any bytes, in a file of a drive
// held in memory: the lines it gives are those of the rules of DOS and LF texts (a
// plain model of them), its end-of-text answer agrees with them and asking it
// again changes nothing. When the first byte's high bit is set, the bytes come
// after a filler that puts them across the reader's first block boundary; bit
// 6 makes the filler an LF text.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_model.h"
#include "platform/text_file.h"

#include <string>
#include <vector>

namespace {

using fuzzsupport::Require;

constexpr std::size_t firstBlock = 128 * 1024;

// Lines of 1022 characters (cut at the longest line) up to this place, then
// lines of 78 characters and CR LF (or 1023 and 79 and LF); the bytes that
// follow begin offset bytes before the end of the first block, inside or
// after a short line. The long lines keep the lines before few.
constexpr std::size_t longLinesEnd = 125 * 1024;

std::string_view Filler(std::size_t offset, bool lf) {
    static const auto make = [](std::string_view longLine, std::string_view line) {
        std::string text;
        while (text.size() < longLinesEnd)
            text += longLine;
        while (text.size() < firstBlock)
            text += line;
        return text;
    };
    static const std::string dos =
        make(std::string(1022, 'f') + "\r\n", std::string(78, 'f') + "\r\n");
    static const std::string lfText =
        make(std::string(1023, 'f') + "\n", std::string(79, 'f') + "\n");
    return std::string_view(lf ? lfText : dos).substr(0, firstBlock - offset);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // Kept from run to run, as is the line read, so that a run allocates
    // what the reader does and little more.
    static std::string bytes;
    bytes.clear();
    if (data[0] & 0x80)
        bytes = Filler((data[0] & 0x3F) + 1u, (data[0] & 0x40) != 0);
    bytes.append(fuzzsupport::AsText(data + 1, size - 1));
    const fuzzsupport::MemoryDriveRun drive;
    drive->MakeFile("TEXT.TXT", bytes);

    static std::vector<std::string_view> expected;
    fuzzsupport::TextLineViews(bytes, expected);
    platform::TextFile text;
    Require(platform::OpenTextRead("TEXT.TXT", text) == platform::dosOk, "the text opens");
    std::size_t count = 0;
    static std::string line;
    for (;;) {
        bool atEnd = false;
        Require(platform::TextAtEnd(text, atEnd) == platform::dosOk, "the end is found");
        bool again = !atEnd;
        Require(platform::TextAtEnd(text, again) == platform::dosOk && again == atEnd,
                "asking for the end twice gives one answer");
        Require(atEnd == (count == expected.size()), "the text ends after its last line", [&] {
            return std::string("line " + std::to_string(count + 1) + " of " +
                               std::to_string(expected.size()));
        });
        line = "not read";
        bool got = false;
        Require(platform::ReadTextLine(text, line, got) == platform::dosOk, "a line is read");
        Require(got == !atEnd, "a line is got while the text has one");
        if (!got) {
            Require(line.empty(), "no line at the end");
            break;
        }
        Require(line == expected[count], "each line as the rules give it",
                [&] { return std::string("line " + std::to_string(count + 1)); });
        ++count;
    }
    Require(platform::CloseTextFile(text) == platform::dosOk, "the text closes");
    return 0;
}
