// Filling a page from the text: file lines of more than 80 characters are
// cut into pieces of 80, and pieces that do not fit on a page begin the next.
#include "textread/text_pages.h"

namespace tmbtexte {

std::string lineBuffer;
bool needLine = true;

namespace {

// Moves the first (up to) 80 characters of lineBuffer to a screen line.
void TakePiece(ScreenLine& line) {
    const std::size_t length = std::min(lineBuffer.size(), screenLineWidth);
    SetLineText(line, std::string_view(lineBuffer).substr(0, length));
    lineBuffer.erase(0, length);
}

} // namespace

void FillPage(PageRecord& page) {
    for (ScreenLine& line : page.lines)
        line.length = 0;
    int i = 0;
    while (i < pageLines && (!needLine || TextHasLine())) {
        ++i;
        if (needLine) {
            lineBuffer.assign(ReadNextLine());
            needLine = false;
        }
        ScreenLine& first = page.lines[static_cast<std::size_t>(i - 1)];
        if (lineBuffer.size() <= screenLineWidth) {
            SetLineText(first, lineBuffer);
            lineBuffer.clear();
            needLine = true;
            continue;
        }
        TakePiece(first);
        while (!lineBuffer.empty() && i < pageLines) {
            ++i;
            TakePiece(page.lines[static_cast<std::size_t>(i - 1)]);
        }
        needLine = lineBuffer.empty();
    }
}

} // namespace tmbtexte
