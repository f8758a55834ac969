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

} // namespace

void FillPage(ReaderState& reader, PageRecord& page) {
    std::size_t i = 0;
    while (i < page.lines.size()) {
        if (reader.needLine) {
            std::string_view line;
            if (!ReadNextLine(reader, line))
                break;
            // A line of one screen line goes there straight from the file's
            // buffer; lineBuffer keeps only a line of pieces.
            if (line.size() <= screenLineWidth) {
                SetLineText(page.lines[i++], line);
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
