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

std::uint16_t currentPage = 0;
bool stopBeforePage = false;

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
void MoveUnlessAt(std::uint16_t edge, std::uint16_t n) {
    if (currentPage == edge) {
        platform::Beep();
        return;
    }
    currentPage = n;
    MoveToPage(currentPage);
}

void SpeakPageNumber() {
    CutOffSpeech(speechOn);
    Speak(speechOn,
          std::string(textNumberOfThePage) + " " + RightAligned(currentPage, pageNumberWidth));
}

void ActOn(std::uint8_t key) {
    const PageRecord& page = *window.current;
    switch (key) {
    case platform::scan::home:
        MoveUnlessAt(1, 1);
        break;
    case platform::scan::end:
        MoveUnlessAt(totalPages, totalPages);
        break;
    case platform::scan::pageUp:
        MoveUnlessAt(1, static_cast<std::uint16_t>(currentPage - 1));
        break;
    case platform::scan::pageDown:
        MoveUnlessAt(totalPages, static_cast<std::uint16_t>(currentPage + 1));
        break;
    case platform::ascii::space:
        SpeakPage(page);
        break;
    case platform::ascii::carriageReturn:
        EnterPageNumber(currentPage);
        break;
    case '0':
    case '1':
    case '2':
        SpeakLine(page, key);
        break;
    case platform::ascii::tab:
        SpeakPageNumber();
        break;
    case platform::scan::f1:
        ShowHelp();
        MoveToPage(currentPage);
        break;
    default:
        platform::Beep();
    }
}

// A text without pages: the header and an empty page stay on the screen,
// the help page can be seen, and every other key but Escape is refused,
// the page-number entry too, since no number could end it.
void ActOnEmptyText(std::uint8_t key) {
    if (key == platform::scan::f1)
        ShowHelp();
    else
        platform::Beep();
}

} // namespace

void MoveToPage(std::uint16_t n) {
    GoToPage(n);
    ShowPage(*window.current);
}

void KeyLoop() {
    stopBeforePage = false;
    if (totalPages > 0) {
        currentPage = 1;
        window.current = window.head;
        ShowPage(*window.current);
    } else {
        currentPage = 0;
        platform::FlushConsole();
    }
    stopBeforePage = speechOn;
    for (std::uint8_t key = ReadCommandKey(); key != platform::ascii::escape;
         key = ReadCommandKey()) {
        if (totalPages > 0)
            ActOn(key);
        else
            ActOnEmptyText(key);
    }
    CutOffSpeech(speechOn);
    platform::ClearScreen();
}

void SpeakLine(const PageRecord& page, std::uint8_t firstDigit) {
    std::uint8_t n = static_cast<std::uint8_t>((firstDigit - 0x30) * 10);
    // No prefix handling: an extended key gives 00h here and leaves its
    // second code for the key loop.
    const std::uint8_t second = platform::ReadKey();
    n = static_cast<std::uint8_t>(n + (second - 0x30));
    if (n >= 1 && n <= pageLines) {
        CutOffSpeech(speechOn);
        Speak(speechOn, std::string(PageLine(page, n)));
    } else {
        platform::Beep();
    }
}

} // namespace tmbtexte
