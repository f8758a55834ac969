// The match key: two lines match when their keys are equal, and a heading is
// recognised when the line's key holds the heading's key. The keys of the
// contents are made once; a line of text is compared with them in place.
#include "manual/manual_text.h"

#include "common/screen_helpers.h"

namespace tmbdoc {

namespace {

std::string_view KeyedPart(std::string_view text) {
    return text.substr(0, std::min(text.size(), manualLineWidth));
}

} // namespace

std::string MatchKey(std::string_view text) {
    ShortText<manualLineWidth> key;
    MakeMatchKey(text, key);
    return std::string(View(key));
}

void MakeMatchKey(std::string_view text, ShortText<manualLineWidth>& key) {
    std::size_t length = 0;
    for (char c : KeyedPart(text))
        if (c != ' ')
            key.chars[length++] = UpCaseChar(c);
    key.length = static_cast<std::uint8_t>(length);
}

bool KeyIs(std::string_view text, std::string_view key) {
    std::size_t k = 0;
    for (char c : KeyedPart(text)) {
        if (c == ' ')
            continue;
        if (k == key.size() || UpCaseChar(c) != key[k])
            return false;
        ++k;
    }
    return k == key.size();
}

} // namespace tmbdoc
