// Capitals of a text: a-z and the a umlaut of the DOS code page.
#include "common/screen_helpers.h"

std::string UpCaseText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = UpCaseChar(c);
    return result;
}
