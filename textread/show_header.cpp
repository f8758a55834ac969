// Row 1 (the file's name, size, date, time and number of pages) and row 25
// (the status line) of the reader's screen.
#include "textread/reader_screen.h"

#include "common/speech.h"
#include "platform/console.h"
#include "textread/reader_texts.h"
#include "textread/text_pages.h"

namespace tmbtexte {

namespace {

// The fields of a DOS packed date and time stamp.
struct StampFields {
    unsigned day, month, year, hour, minute;
};

StampFields Unpack(std::uint32_t dosDateTime) {
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t time = dosDateTime & 0xFFFF;
    return {date & 0x1F, (date >> 5) & 0x0F, 1980 + (date >> 9), time >> 11, (time >> 5) & 0x3F};
}

} // namespace

std::string HeaderText(const ReaderState& reader) {
    const StampFields stamp = Unpack(reader.textEntry.dosDateTime);
    return reader.textEntry.name + ", " + std::to_string(reader.textEntry.size) + ", " +
           std::to_string(stamp.day) + "/" + std::to_string(stamp.month) + "/" +
           std::to_string(stamp.year) + " | " + std::to_string(stamp.hour) + ":" +
           std::to_string(stamp.minute) + "; ";
}

std::string StatusLine() {
    return std::string(textBanner) + std::string(textStatusTail);
}

void WriteStatusLine() {
    platform::GotoXY(1, platform::screenRows);
    platform::ClearToEndOfLine();
    platform::Write(StatusLine());
}

void ShowHeader(ReaderState& reader) {
    platform::ClearScreen();
    platform::GotoXY(1, 1);
    SayWrite(reader.speech, HeaderText(reader));
    SayWrite(reader.speech,
             std::string(textNumberOfPages) + ": " + std::to_string(reader.totalPages) + ";");
    platform::GotoXY(1, platform::screenRows);
    platform::Write(StatusLine());
}

} // namespace tmbtexte
