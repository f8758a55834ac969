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
    for (ScreenLine& line : page.lines)
        line.length = 0;
    int i = 0;
    while (i < pageLines && (!reader.needLine || TextHasLine(reader))) {
        ++i;
        ScreenLine& first = page.lines[static_cast<std::size_t>(i - 1)];
        if (reader.needLine) {
            const std::string_view line = ReadNextLine(reader);
            // A line of one screen line goes there straight from the file's
            // buffer; lineBuffer keeps only a line of pieces.
            if (line.size() <= screenLineWidth) {
                SetLineText(first, line);
                continue;
            }
            reader.lineBuffer.assign(line);
            reader.needLine = false;
        }
        if (reader.lineBuffer.size() <= screenLineWidth) {
            SetLineText(first, reader.lineBuffer);
            reader.lineBuffer.clear();
            reader.needLine = true;
            continue;
        }
        TakePiece(reader, first);
        while (!reader.lineBuffer.empty() && i < pageLines) {
            ++i;
            TakePiece(reader, page.lines[static_cast<std::size_t>(i - 1)]);
        }
        reader.needLine = reader.lineBuffer.empty();
    }
}

} // namespace tmbtexte
