// The text of the chapters: a list of lines, each a record of its own, filled
// from the chapter files while the contents lines are linked to them in one
// forward pass.
#include "manual/manual_text.h"

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/memory.h"
#include "platform/text_file.h"

namespace tmbdoc {

TextLine* AppendTextLine(ManualText& manual, std::string_view text, std::uint8_t k,
                         std::uint16_t lineNo) {
    // Each line counts as much as it took on the PC, so that loading stops at
    // maxTextLines and never before for want of memory.
    if (!platform::HeapCount(textLineBytes))
        platform::RunError(platform::rtHeapOverflow);
    TextLine* line = manual.lineRecords.Take(1);
    ++manual.linesHeld;
    const std::size_t length = std::min(text.size(), manualLineWidth);
    char* chars = manual.lineChars.Take(length);
    std::copy_n(text.data(), length, chars);
    line->text = StoredText{chars, static_cast<std::uint8_t>(length)};
    line->label = FileLabel{k};
    line->lineNo = lineNo;
    line->prev = manual.textTail;
    line->next = nullptr;
    if (manual.textTail)
        manual.textTail->next = line;
    else
        manual.textHead = line;
    manual.textTail = line;
    return line;
}

void ReserveText(ManualText& manual, std::uint64_t fileBytes) {
    const std::uint64_t lines = std::min<std::uint64_t>(fileBytes, manual.maxTextLines);
    manual.lineRecords.Reserve(static_cast<std::size_t>(lines));
    manual.lineChars.Reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(fileBytes, lines * manualLineWidth)));
}

void FreeText(ManualText& manual) {
    if (manual.loadedFile == 0)
        return;
    platform::HeapUncount(manual.linesHeld * textLineBytes);
    manual.linesHeld = 0;
    manual.lineRecords.Clear();
    manual.lineChars.Clear();
    manual.textHead = manual.textTail = nullptr;
    // No contents line may lead to a released line.
    for (ContentsLine& entry : manual.contents)
        entry.firstLine = nullptr;
    manual.loadedFile = 0;
}

void LoadChapterText(ManualText& manual, std::uint8_t k, std::uint16_t& contentsPos,
                     std::uint16_t& lineTotal) {
    platform::TextFile file;
    if (platform::OpenTextRead(ManualPath(manual, k), file) != platform::dosOk) {
        platform::Beep();
        return;
    }
    std::uint16_t lineNo = 1;
    std::string_view text;
    while (lineTotal < manual.maxTextLines && NextLine(file, text)) {
        while (contentsPos < manual.contentsLineCount &&
               manual.contents[contentsPos].text.length == 0)
            ++contentsPos;
        TextLine* line = AppendTextLine(manual, text, k, lineNo);
        if (contentsPos >= 1 && contentsPos <= manual.contentsLineCount &&
            KeyIs(View(line->text), View(manual.contents[contentsPos].key))) {
            manual.contents[contentsPos].firstLine = line;
            ++contentsPos;
        }
        ++lineTotal;
        ++lineNo;
    }
    platform::Check(platform::CloseTextFile(file));
}

ManualText::~ManualText() {
    FreeText(*this);
}

bool SameFile(const TextLine& a, const TextLine& b) {
    return a.label.file == b.label.file;
}

bool FirstOfFile(const TextLine& line) {
    return !line.prev || !SameFile(*line.prev, line);
}

bool LastOfFile(const TextLine& line) {
    return !line.next || !SameFile(*line.next, line);
}

} // namespace tmbdoc
