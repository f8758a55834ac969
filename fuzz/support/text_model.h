// A plain model of text files, as the platform's text files read them. A
// DOS text (its first line end a CR, or no line end in the first 128 KiB):
// CR or CR LF ends a line, a lone LF is an ordinary character. An LF text
// (its first line end a lone LF): LF ends a line, a CR right before it
// belongs to the line end. In both, Ctrl-Z ends the text, a last line without
// line end is a line, and a line is cut at maxLine characters with the rest
// of it skipped.
#pragma once

#include "fuzz/support/model_code.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// True for an LF text: the first line end, within the first 128 KiB and
// before a Ctrl-Z, is a lone LF.
bool IsLfText(std::string_view bytes);
// The lines as views of bytes, in lines (emptied first; a vector kept from
// run to run allocates nothing once it has grown).
void TextLineViews(std::string_view bytes, std::vector<std::string_view>& lines,
                   std::size_t maxLine = 255);
std::vector<std::string> TextLines(std::string_view bytes, std::size_t maxLine = 255);

// The same lines given one by one to visit(std::string_view), in order,
// with nothing copied.
template <typename Visit>
FUZZ_MODEL_CODE void ForEachTextLine(std::string_view bytes, std::size_t maxLine, Visit&& visit) {
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    const bool lf = IsLfText(text);
    std::size_t start = 0;
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, lf ? '\n' : '\r', text.size() - start);
        const bool ended = found != nullptr;
        const std::size_t end =
            ended ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                  : text.size();
        std::size_t length = end - start;
        if (lf && ended && length > 0 && text[end - 1] == '\r')
            --length;
        visit(std::string_view(text.data() + start, length < maxLine ? length : maxLine));
        start = end + 1;
        if (!lf && start < text.size() && text[start] == '\n')
            ++start;
    }
}

} // namespace fuzzsupport
