// Reading the contents file and recognising the chapter headings, strictly
// one after the other in the order of the file table.
#include "manual/manual_text.h"

#include "platform/dos_error.h"
#include "platform/text_file.h"

namespace tmbdoc {

namespace {

// The words that, followed by a file's label, make a heading.
constexpr std::array<std::string_view, 3> headingWords = {"chapter", "annex",
                                                          "synthesizer driver number"};

bool IsHeading(const std::string& key, std::string_view label) {
    for (std::string_view word : headingWords)
        if (key.find(MatchKey(std::string(word) + std::string(label))) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool LoadContents(ManualText& manual) {
    platform::TextFile file;
    if (platform::OpenTextRead(ManualPath(manual, 0), file) != platform::dosOk)
        return false;
    manual.contents.fill(ContentsLine{});
    manual.headingLine.fill(0);
    std::uint8_t found = 0;
    std::uint16_t i = 0;
    std::string_view text;
    while (i < maxContentsLines && NextLine(file, text)) {
        ContentsLine& line = manual.contents[++i];
        Assign(line.text, text);
        line.firstLine = nullptr;
        if (found < chapterFileCount &&
            IsHeading(MatchKey(View(line.text)), ManualFileTable[found + 1u].label)) {
            ++found;
            manual.headingLine[found] = i;
        }
        line.chapter = line.text.length == 0 ? 0 : found;
    }
    manual.contentsLineCount = i;
    platform::Check(platform::CloseTextFile(file));
    return true;
}

} // namespace tmbdoc
