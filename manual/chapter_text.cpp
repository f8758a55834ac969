// The text of the chapters: a list of lines, each a record of its own, filled
// from the chapter files while the contents lines are linked to them in one
// forward pass.
#include "manual/manual_text.h"

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/memory.h"
#include "platform/text_file.h"

namespace tmbdoc {

TextLine* textHead = nullptr;
TextLine* textTail = nullptr;
std::uint8_t loadedFile = 0;

TextLine* AppendTextLine() {
    // Each line counts as much as it took on the PC, so that loading stops at
    // maxTextLines and never before for want of memory.
    TextLine* line = platform::NewCounted<TextLine>(textLineBytes);
    if (!line)
        platform::RunError(platform::rtHeapOverflow);
    line->prev = textTail;
    line->next = nullptr;
    if (textTail)
        textTail->next = line;
    else
        textHead = line;
    textTail = line;
    return line;
}

void FreeText() {
    if (loadedFile == 0)
        return;
    TextLine* line = textHead;
    while (line) {
        TextLine* next = line->next;
        platform::DisposeCounted(line, textLineBytes);
        line = next;
    }
    textHead = textTail = nullptr;
    // No contents line may lead to a released line.
    for (ContentsLine& entry : contents)
        entry.firstLine = nullptr;
    loadedFile = 0;
}

void LoadChapterText(std::uint8_t k, std::uint16_t& contentsPos, std::uint16_t& lineTotal) {
    platform::TextFile file;
    if (platform::OpenTextRead(ManualPath(k), file) != platform::dosOk) {
        platform::Beep();
        return;
    }
    const ManualFileEntry& entry = ManualFileTable[k];
    std::uint16_t lineNo = 1;
    std::string_view text;
    while (lineTotal < maxTextLines && NextLine(file, text)) {
        while (contentsPos < contentsLineCount && contents[contentsPos].text.length == 0)
            ++contentsPos;
        TextLine* line = AppendTextLine();
        Assign(line->text, text);
        Assign(line->label, entry.label);
        line->lineNo = lineNo;
        if (contentsPos >= 1 && contentsPos <= contentsLineCount &&
            MatchKey(View(line->text)) == MatchKey(View(contents[contentsPos].text))) {
            contents[contentsPos].firstLine = line;
            ++contentsPos;
        }
        ++lineTotal;
        ++lineNo;
    }
    platform::Check(platform::CloseTextFile(file));
}

bool SameFile(const TextLine& a, const TextLine& b) {
    return View(a.label) == View(b.label);
}

bool FirstOfFile(const TextLine& line) {
    return !line.prev || !SameFile(*line.prev, line);
}

bool LastOfFile(const TextLine& line) {
    return !line.next || !SameFile(*line.next, line);
}

} // namespace tmbdoc
