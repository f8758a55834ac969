// Filling a page from the text: file lines of more than 80 characters are
// cut into pieces of 80, and pieces that do not fit on a page begin the next.
#include "textread/text_pages.h"

namespace tmbtexte {

namespace {

// Moves the first (up to) 80 characters of lineBuffer to a screen line.
void TakePiece(ReaderState& reader, ScreenLine& line) {
    const std::size_t length = std::min(reader.lineBuffer.size(), screenLineWidth);
    SetLineText(line, std::string_view(reader.lineBuffer).substr(0, length));
    reader.lineBuffer.erase(0, length);
}

// Places the pieces of a line that fits on the page from line i on.
void PlaceLine(PageRecord& page, std::size_t& i, std::string_view line) {
    const char* at = line.data();
    std::size_t left = line.size();
    do {
        const std::size_t length = std::min(left, screenLineWidth);
        ScreenLine& screen = page.lines[i++];
        std::copy_n(at, length, screen.chars.begin());
        screen.length = static_cast<std::uint8_t>(length);
        at += length;
        left -= length;
    } while (left > 0);
}

} // namespace

void FillPage(ReaderState& reader, PageRecord& page) {
    std::size_t i = 0;
    while (i < page.lines.size()) {
        if (reader.needLine) {
            // The lines that fit whole go there straight from the file's
            // buffer, as many as the buffer shows at once.
            std::array<std::string_view, pageLines> whole;
            std::uint64_t room = page.lines.size() - i;
            const std::size_t got = ReadWholeLines(reader, room, whole.data());
            for (std::size_t k = 0; k < got; ++k)
                PlaceLine(page, i, whole[k]);
            if (i == page.lines.size())
                break;
            std::string_view line;
            if (!ReadNextLine(reader, line))
                break;
            // lineBuffer keeps only a line of pieces that may not all fit.
            if (line.size() <= screenLineWidth * (page.lines.size() - i)) {
                PlaceLine(page, i, line);
                continue;
            }
            reader.lineBuffer.assign(line);
            reader.needLine = false;
        }
        TakePiece(reader, page.lines[i++]);
        while (!reader.lineBuffer.empty() && i < page.lines.size())
            TakePiece(reader, page.lines[i++]);
        reader.needLine = reader.lineBuffer.empty();
    }
    // The lines after the end of the text are empty.
    for (; i < page.lines.size(); ++i)
        page.lines[i].length = 0;
}

} // namespace tmbtexte
