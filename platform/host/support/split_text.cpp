/*
 * Cuts a text into views, copying no characters.
 */
#include "platform/host/support/split_text.h"

namespace platform::host {

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        // Separators side by side, or at either end, make end equal start and add no part: "a//b"
        // skips the empty piece at 2.
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace platform::host
