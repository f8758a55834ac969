// Capitals of a text: a-z and the a umlaut of the DOS code page.
#include "common/screen_helpers.h"

namespace {

constexpr char lowerAUmlaut = '\x84';
constexpr char upperAUmlaut = '\x8E';

} // namespace

std::string UpCaseText(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
        else if (c == lowerAUmlaut)
            c = upperAUmlaut;
    }
    return result;
}
