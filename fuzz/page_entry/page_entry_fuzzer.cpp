// The text reader's page entry (Return, digits, Return) on any keys and any
// text: the page shown is the first entry whose digits (the first twelve
// kept, any other key left out) make a page of the text, and the window
// holds it. The keys given end with an entry of page 1, so that every run
// ends; the text has a page at least.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/key_stream.h"
#include "fuzz/support/model_code.h"
#include "fuzz/support/text_model.h"
#include "platform/memory.h"
#include "textread/reader_screen.h"
#include "textread/reader_state.h"
#include "textread/text_pages.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace tmbtexte;

namespace {

using fuzzsupport::Require;

constexpr std::size_t maxDigits = 12;

// The page the keys enter: each entry ends at Return, extended keys and keys
// other than digits are left out, digits past the twelfth too; an entry of
// no digits or of a number past 2^31 - 1 is none; the first in 1..pages.
FUZZ_MODEL_CODE std::uint16_t ModelPage(std::string_view keys, std::uint16_t pages) {
    std::string digits;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        const char key = keys[at];
        if (key == '\0') {
            ++at; // the scan code of an extended key
        } else if (key == '\r') {
            std::int64_t number = digits.empty() ? -1 : 0;
            for (char digit : digits)
                if (number >= 0)
                    number =
                        number * 10 + (digit - '0') > 0x7FFFFFFF ? -1 : number * 10 + (digit - '0');
            if (number >= 1 && number <= pages)
                return static_cast<std::uint16_t>(number);
            digits.clear();
        } else if (key >= '0' && key <= '9' && digits.size() < maxDigits) {
            digits += key;
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes 0-1: the length of the keys (little-endian); the keys as the
    // console takes them (00h and a scan code for an extended key); the text.
    if (size < 2)
        return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::string_view input = fuzzsupport::AsText(data + 2, size - 2);
    const std::string keys =
        std::string(fuzzsupport::WholeKeys(input.substr(0, keyLength))) + "\r1\r";
    const std::string_view text = input.substr(keyLength);
    static std::vector<std::string_view> lines;
    fuzzsupport::TextLineViews(text, lines);
    if (keys.size() > fuzzsupport::maxKeyBytes || lines.empty())
        return 0;

    const fuzzsupport::MemoryDriveRun drive;
    static std::string file; // kept from run to run
    file.assign(text);
    drive->MakeFile("TEXT.TXT", file);
    const std::uint32_t freeBefore = platform::FreeHeap();
    ReaderState reader;
    reader.textName = "TEXT.TXT";
    reader.totalPages = CountPages(reader);
    BuildPages(reader);
    Require(reader.totalPages >= 1, "a text of a line has a page");
    reader.window.current = reader.window.head;

    fuzzsupport::PushKeyBytes(keys);
    std::uint16_t page = 0;
    EnterPageNumber(reader, page);
    fuzzsupport::DrainKeys();
    const std::uint16_t expected = ModelPage(keys, reader.totalPages);
    Require(page == expected, "the page entered is the first entry of a page of the text",
            [&] { return std::to_string(page) + " for " + std::to_string(expected); });
    Require(reader.window.current && reader.window.current->number == page,
            "the page entered is shown");

    CloseText(reader);
    Require(platform::FreeHeap() == freeBefore, "closing the text gives its memory back");
    return 0;
}
