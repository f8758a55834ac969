// The entry of a page number on the status line. Only a number of an
// existing page ends it.
#include "textread/reader_screen.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "textread/reader_texts.h"
#include "textread/text_pages.h"

namespace tmbtexte {

namespace {

constexpr std::size_t maxDigits = 12;
constexpr std::uint8_t promptColumn = 15;

// The digits as a signed 32-bit number; false when empty or too large.
bool ToNumber(const std::string& digits, std::int32_t& value) {
    if (digits.empty())
        return false;
    std::int64_t number = 0;
    for (char digit : digits) {
        number = number * 10 + (digit - '0');
        if (number > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

std::int32_t ReadNumber(std::uint8_t row, std::uint8_t column, std::int32_t lo, std::int32_t hi) {
    for (;;) {
        std::string digits;
        platform::GotoXY(column, row);
        for (std::uint8_t key = platform::ReadKey(); key != platform::ascii::carriageReturn;
             key = platform::ReadKey()) {
            if (key == 0) {
                platform::ReadKey();
            } else if (key >= '0' && key <= '9' && digits.size() < maxDigits) {
                // Only the digits kept are echoed: the row shows the number
                // as it is taken, and the entry never runs off the row.
                digits.push_back(static_cast<char>(key));
                platform::WriteChar(key);
            }
        }
        // An entry that does not convert counts as 0.
        std::int32_t value = 0;
        const bool converted = ToNumber(digits, value);
        const bool inRange = value >= lo && value <= hi;
        if (!inRange) {
            platform::Beep();
            platform::Beep();
        }
        if (converted && inRange)
            return value;
    }
}

void EnterPageNumber(ReaderState& reader, std::uint16_t& page) {
    CutOffSpeech(reader.speech);
    platform::GotoXY(1, platform::screenRows);
    platform::ClearToEndOfLine();
    SayWrite(reader.speech, std::string(textPageNumberPrompt) + " ?");
    page = static_cast<std::uint16_t>(
        ReadNumber(platform::screenRows, promptColumn, 1, reader.totalPages));
    WriteStatusLine();
    MoveToPage(reader, page);
}

} // namespace tmbtexte
