// The match key: two lines match when their keys are equal, and a heading is
// recognised when the line's key holds the heading's key.
#include "manual/manual_text.h"

#include "common/screen_helpers.h"

namespace tmbdoc {

std::string MatchKey(std::string_view text) {
    std::string kept;
    for (char c : text.substr(0, std::min(text.size(), manualLineWidth)))
        if (c != ' ')
            kept.push_back(c);
    return UpCaseText(kept);
}

} // namespace tmbdoc
