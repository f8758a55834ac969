// The reading loop: the keys that move through the text, speak a line or the
// page number, show the help page or ask for a page number.
#include "textread/reader_screen.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "textread/reader_texts.h"
#include "textread/text_pages.h"

namespace tmbtexte {

namespace {

// An extended key is dispatched by its second code, so G, O, I, Q and ; act
// like Home, End, PgUp, PgDn and F1.
std::uint8_t ReadCommandKey() {
    std::uint8_t key = platform::ReadKey();
    if (key == 0)
        key = platform::ReadKey();
    return key;
}

// Moves to page n unless the user is on it already (a beep then).
void MoveUnlessAt(ReaderState& reader, std::uint16_t edge, std::uint16_t n) {
    if (reader.currentPage == edge) {
        platform::Beep();
        return;
    }
    reader.currentPage = n;
    MoveToPage(reader, reader.currentPage);
}

void SpeakPageNumber(ReaderState& reader) {
    CutOffSpeech(reader.speech);
    Speak(reader.speech, std::string(textNumberOfThePage) + " " +
                             RightAligned(reader.currentPage, pageNumberWidth));
}

void ActOn(ReaderState& reader, std::uint8_t key) {
    const PageRecord& page = *reader.window.current;
    switch (key) {
    case platform::scan::home:
        MoveUnlessAt(reader, 1, 1);
        break;
    case platform::scan::end:
        MoveUnlessAt(reader, reader.totalPages, reader.totalPages);
        break;
    case platform::scan::pageUp:
        MoveUnlessAt(reader, 1, static_cast<std::uint16_t>(reader.currentPage - 1));
        break;
    case platform::scan::pageDown:
        MoveUnlessAt(reader, reader.totalPages, static_cast<std::uint16_t>(reader.currentPage + 1));
        break;
    case platform::ascii::space:
        SpeakPage(reader, page);
        break;
    case platform::ascii::carriageReturn:
        EnterPageNumber(reader, reader.currentPage);
        break;
    case '0':
    case '1':
    case '2':
        SpeakLine(reader.speech, page, key);
        break;
    case platform::ascii::tab:
        SpeakPageNumber(reader);
        break;
    case platform::scan::f1:
        ShowHelp(reader.speech);
        MoveToPage(reader, reader.currentPage);
        break;
    default:
        platform::Beep();
    }
}

// A text without pages: the header and an empty page stay on the screen,
// the help page can be seen, and every other key but Escape is refused,
// the page-number entry too, since no number could end it.
void ActOnEmptyText(const SpeechState& speech, std::uint8_t key) {
    if (key == platform::scan::f1)
        ShowHelp(speech);
    else
        platform::Beep();
}

} // namespace

void MoveToPage(ReaderState& reader, std::uint16_t n) {
    GoToPage(reader, n);
    ShowPage(reader, *reader.window.current);
}

void KeyLoop(ReaderState& reader) {
    reader.stopBeforePage = false;
    if (reader.totalPages > 0) {
        reader.currentPage = 1;
        reader.window.current = reader.window.head;
        ShowPage(reader, *reader.window.current);
    } else {
        reader.currentPage = 0;
        platform::FlushConsole();
    }
    reader.stopBeforePage = reader.speech.speechOn;
    for (std::uint8_t key = ReadCommandKey(); key != platform::ascii::escape;
         key = ReadCommandKey()) {
        if (reader.totalPages > 0)
            ActOn(reader, key);
        else
            ActOnEmptyText(reader.speech, key);
    }
    CutOffSpeech(reader.speech);
    platform::ClearScreen();
}

void SpeakLine(const SpeechState& speech, const PageRecord& page, std::uint8_t firstDigit) {
    std::uint8_t n = static_cast<std::uint8_t>((firstDigit - 0x30) * 10);
    // No prefix handling: an extended key gives 00h here and leaves its
    // second code for the key loop.
    const std::uint8_t second = platform::ReadKey();
    n = static_cast<std::uint8_t>(n + (second - 0x30));
    if (n >= 1 && n <= pageLines) {
        CutOffSpeech(speech);
        Speak(speech, std::string(PageLine(page, n)));
    } else {
        platform::Beep();
    }
}

} // namespace tmbtexte
