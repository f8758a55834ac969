#include "fuzz/support/text_model.h"

namespace fuzzsupport {

std::vector<std::string> DosTextLines(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, std::min<std::size_t>(end - start, 255)));
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace fuzzsupport
