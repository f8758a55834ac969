// The O/N question.
#include "install/menus.h"

#include "common/screen_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbinstall {

// Upper-cases the key before comparing it, so small letters answer too, and returns the upper-case
// letter. Only a valid answer ends the loop, and the caller's text attribute is put back before
// returning.
char AskYesNo(int row, int col, const std::string& text, std::uint8_t attribute) {
    const std::uint8_t saved = platform::TextAttribute();
    platform::SetTextAttribute(attribute);
    platform::GotoXY(col, row);
    platform::Write(text);
    std::uint8_t key;
    do {
        key = static_cast<std::uint8_t>(
            UpCaseText(std::string(1, static_cast<char>(platform::ReadKey())))[0]);
        // An extended key arrives as two reads. The second is dropped here, otherwise its scan
        // code could pass for an answer: that of End, 4Fh, is the letter O.
        if (key == platform::ascii::extended) {
            platform::ReadKey();
            platform::Beep();
        } else if (key != answerYes && key != answerNo) {
            platform::Beep();
        }
    } while (key != answerYes && key != answerNo);
    platform::SetTextAttribute(saved);
    return static_cast<char>(key);
}

} // namespace tmbinstall
