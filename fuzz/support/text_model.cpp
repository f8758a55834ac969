/*
 * Tells LF texts from DOS texts and collects the lines that ForEachTextLine yields, as views or as
 * copies. ForEachTextLine itself asks IsLfText which character ends a line.
 */
#include "fuzz/support/text_model.h"

#include <algorithm>

namespace fuzzsupport {

namespace {

// The first block the platform reads, where the first line end decides.
constexpr std::size_t firstBlock = 128 * 1024;

} // namespace

FUZZ_MODEL_CODE bool IsLfText(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, firstBlock);
    const std::string_view text = head.substr(0, head.find('\x1A'));
    const std::size_t lf = text.find('\n');
    // Without a CR, find gives npos, which is greater than any position: "a\nb" is an LF text,
    // while "a\r\nb" has its CR at 1 before the LF at 2 and is not.
    return lf != std::string_view::npos && text.find('\r') > lf;
}

FUZZ_MODEL_CODE void TextLineViews(std::string_view bytes, std::vector<std::string_view>& lines,
                                   std::size_t maxLine) {
    lines.clear();
    ForEachTextLine(bytes, maxLine,
                    [&](std::string_view line) FUZZ_MODEL_CODE { lines.push_back(line); });
}

// Copies each line, so the result may outlive bytes, unlike the views above.
FUZZ_MODEL_CODE std::vector<std::string> TextLines(std::string_view bytes, std::size_t maxLine) {
    std::vector<std::string> lines;
    ForEachTextLine(bytes, maxLine,
                    [&](std::string_view line) FUZZ_MODEL_CODE { lines.emplace_back(line); });
    return lines;
}

} // namespace fuzzsupport
