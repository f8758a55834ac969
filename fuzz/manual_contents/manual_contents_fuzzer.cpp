// The manual reader's contents and chapters from any bytes: the contents
// file and chapter files (the input's parts between NUL bytes) in a document
// directory of a drive held in memory. Properties: the contents holds the
// file's lines (at most 550, cut to 80); the headings are recognised in the
// order of the file table; the whole manual is the chapter files' lines in
// order, each with its file's label and line number; every contents line
// leads to a line of the same words, further on than the line before; one
// chapter alone holds only its own lines; and releasing the text gives back
// all of its memory and leaves no contents line leading anywhere.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_model.h"
#include "manual/manual_text.h"
#include "platform/memory.h"

#include <memory>
#include <string>
#include <vector>

using namespace tmbdoc;

namespace {

using fuzzsupport::Require;

std::vector<std::string> TextLines(const TextLine* from) {
    std::vector<std::string> lines;
    for (const TextLine* line = from; line; line = line->next)
        lines.emplace_back(View(line->text));
    return lines;
}

void CheckList(const ManualText& manual) {
    const TextLine* previous = nullptr;
    for (const TextLine* line = manual.textHead; line; line = line->next) {
        Require(line->prev == previous, "the text's lines are linked both ways");
        previous = line;
    }
    Require(manual.textTail == previous, "the text's tail is its last line");
}

std::string Cut(const std::string& text) {
    return text.substr(0, manualLineWidth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: the chapter read alone (1-20); then the contents and the chapter
    // files, NUL between them.
    if (size < 1)
        return 0;
    const std::uint8_t alone = static_cast<std::uint8_t>(data[0] % chapterFileCount + 1);
    std::vector<std::string> parts(1);
    for (char c : fuzzsupport::AsText(data + 1, size - 1)) {
        if (c == '\0' && parts.size() < manualFileCount)
            parts.emplace_back();
        else
            parts.back() += c;
    }

    const auto state = std::make_unique<ManualText>();
    ManualText& manual = *state;
    const fuzzsupport::MemoryDriveRun drive;
    drive->MakeDirectory("DOC");
    std::vector<std::vector<std::string>> fileLines(manualFileCount);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        drive->MakeFile("DOC/" + std::string(ManualFileTable[k].fileName), parts[k]);
        fileLines[k] = fuzzsupport::TextLines(parts[k]);
    }
    manual.docDir = "DOC\\";

    const std::uint32_t freeBefore = platform::FreeHeap();
    ReckonMemory(manual);
    Require(LoadContents(manual), "the contents file is read");
    const std::vector<std::string>& contentsFile = fileLines[0];
    const std::size_t expectedContents =
        std::min<std::size_t>(contentsFile.size(), maxContentsLines);
    Require(manual.contentsLineCount == expectedContents, "the contents holds the file's lines");
    std::uint8_t headings = 0;
    for (std::uint16_t i = 1; i <= manual.contentsLineCount; ++i) {
        Require(View(manual.contents[i].text) == Cut(contentsFile[i - 1u]),
                "a contents line as written");
        while (headings < chapterFileCount && manual.headingLine[headings + 1u] == i)
            ++headings;
        Require(manual.contents[i].chapter == (manual.contents[i].text.length == 0 ? 0 : headings),
                "a contents line belongs to the last heading before it");
    }
    for (std::uint8_t k = 1; k <= chapterFileCount; ++k)
        Require(k <= headings ? manual.headingLine[k] > manual.headingLine[k - 1u]
                              : manual.headingLine[k] == 0,
                "the headings are recognised in the order of the files");

    // The whole manual.
    Require(manual.wholeManual, "the heap holds the whole manual");
    LoadWholeManual(manual);
    CheckList(manual);
    std::vector<std::string> expected;
    std::vector<std::string> labels;
    for (std::size_t k = 1; k < parts.size(); ++k)
        for (const std::string& line : fileLines[k]) {
            expected.push_back(Cut(line));
            labels.emplace_back(ManualFileTable[k].label);
        }
    Require(TextLines(manual.textHead) == expected,
            "the whole manual is the chapters' lines in order");
    std::size_t index = 0;
    std::uint16_t lineNo = 0;
    for (const TextLine* line = manual.textHead; line; line = line->next, ++index) {
        lineNo = FirstOfFile(*line) ? 1 : static_cast<std::uint16_t>(lineNo + 1);
        Require(View(line->label) == labels[index], "a line has its file's label");
        Require(line->lineNo == lineNo, "a line has its number in its file");
    }
    const TextLine* lastLinked = nullptr;
    for (std::uint16_t i = 1; i <= manual.contentsLineCount; ++i) {
        const TextLine* target = manual.contents[i].firstLine;
        if (!target)
            continue;
        Require(MatchKey(View(target->text)) == MatchKey(View(manual.contents[i].text)),
                "a contents line leads to a line of the same words");
        bool further = lastLinked == nullptr;
        for (const TextLine* line = lastLinked ? lastLinked->next : nullptr; line && !further;
             line = line->next)
            further = line == target;
        Require(further, "each contents line leads further on than the one before");
        lastLinked = target;
    }
    FreeText(manual);

    // One chapter alone, as when memory is short.
    manual.wholeManual = false;
    manual.allLoaded = false;
    EnsureChapterLoaded(manual, alone);
    if (alone < parts.size()) {
        CheckList(manual);
        std::vector<std::string> own;
        for (const std::string& line : fileLines[alone])
            own.push_back(Cut(line));
        Require(TextLines(manual.textHead) == own, "a chapter alone holds its own lines");
    } else {
        Require(manual.textHead == nullptr, "a missing chapter loads nothing");
    }
    FreeText(manual);
    for (const ContentsLine& line : manual.contents)
        Require(line.firstLine == nullptr, "no contents line leads to a released line");
    Require(platform::FreeHeap() == freeBefore, "the text's memory is given back");
    return 0;
}
