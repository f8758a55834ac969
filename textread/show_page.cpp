// A page on rows 2 to 24, its number on row 1, and the page read aloud line
// by line until a key is waiting.
#include "textread/reader_screen.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "textread/reader_texts.h"

namespace tmbtexte {

namespace {

constexpr int indicatorColumn = 69;

// The lines go into the screen cells as they are, so that every character
// of the text, a lone LF, a backspace or a bell included, shows as its glyph
// in its own cell and nothing moves the cursor or scrolls the screen.
void PutPageLines(const PageRecord& page) {
    platform::ScreenCells cells;
    platform::ReadScreen(cells);
    const std::uint8_t attribute = platform::TextAttribute();
    for (int i = 1; i <= pageLines; ++i) {
        const std::string_view line = PageLine(page, i);
        const std::size_t rowStart = static_cast<std::size_t>(i) * platform::screenColumns * 2;
        for (std::size_t column = 0; column < line.size(); ++column) {
            cells[rowStart + column * 2] = static_cast<std::uint8_t>(line[column]);
            cells[rowStart + column * 2 + 1] = attribute;
        }
    }
    platform::WriteScreen(cells);
}

} // namespace

void CutOffSpeech(const SpeechState& speech) {
    SpeechCommand(speech, speechDriver::speechControl, speechDriver::cutOff);
}

std::string PageIndicator(std::uint16_t number) {
    return std::string(textPageWord) + ": " + RightAligned(number, pageNumberWidth);
}

void ClearPageRows() {
    platform::SetWindow(1, 2, platform::screenColumns, platform::screenRows - 1);
    platform::ClearScreen();
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
}

void ShowPage(ReaderState& reader, const PageRecord& page) {
    platform::GotoXY(indicatorColumn, 1);
    platform::Write(PageIndicator(page.number));
    ClearPageRows();
    PutPageLines(page);
    platform::GotoXY(1, 2);
    platform::FlushConsole();
    SpeakPage(reader, page);
}

void SpeakPage(ReaderState& reader, const PageRecord& page) {
    CutOffSpeech(reader.stopBeforePage ? reader.speech : Silent(reader.speech));
    for (int i = 1; i <= pageLines; ++i) {
        if (platform::KeyPressed())
            return;
        Speak(reader.speech, std::string(PageLine(page, i)));
    }
}

} // namespace tmbtexte
