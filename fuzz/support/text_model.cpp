#include "fuzz/support/text_model.h"

#include <algorithm>

namespace fuzzsupport {

namespace {

// The first block the platform reads, where the first line end decides.
constexpr std::size_t firstBlock = 128 * 1024;

} // namespace

bool IsLfText(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, firstBlock);
    const std::string_view text = head.substr(0, head.find('\x1A'));
    const std::size_t lf = text.find('\n');
    return lf != std::string_view::npos && text.find('\r') > lf;
}

void TextLineViews(std::string_view bytes, std::vector<std::string_view>& lines,
                   std::size_t maxLine) {
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    const bool lf = IsLfText(text);
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(lf ? '\n' : '\r', start);
        const bool ended = end != std::string_view::npos;
        if (!ended)
            end = text.size();
        std::size_t length = end - start;
        if (lf && ended && length > 0 && text[end - 1] == '\r')
            --length;
        lines.push_back(text.substr(start, std::min(length, maxLine)));
        start = end + 1;
        if (!lf && start < text.size() && text[start] == '\n')
            ++start;
    }
}

std::vector<std::string> TextLines(std::string_view bytes, std::size_t maxLine) {
    std::vector<std::string_view> views;
    TextLineViews(bytes, views, maxLine);
    return std::vector<std::string>(views.begin(), views.end());
}

} // namespace fuzzsupport
