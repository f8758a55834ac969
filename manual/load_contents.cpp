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

using HeadingKeys = std::array<std::string, headingWords.size()>;

// The keys of the headings of the file of that label, made once for the
// heading looked for next.
HeadingKeys HeadingKeysOf(std::string_view label) {
    HeadingKeys keys;
    for (std::size_t w = 0; w < headingWords.size(); ++w)
        keys[w] = MatchKey(std::string(headingWords[w]) + std::string(label));
    return keys;
}

bool IsHeading(std::string_view key, const HeadingKeys& headings) {
    for (const std::string& heading : headings)
        if (key.find(heading) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

bool LoadContents(ManualText& manual) {
    platform::TextFile file;
    if (platform::OpenTextRead(ManualPath(manual, 0), file) != platform::dosOk)
        return false;
    manual.contents.assign(maxContentsLines + 1u, ContentsLine{});
    manual.headingLine.fill(0);
    std::uint8_t found = 0;
    HeadingKeys next = HeadingKeysOf(ManualFileTable[1].label);
    std::uint16_t i = 0;
    std::string_view text;
    while (i < maxContentsLines && NextLine(file, text)) {
        ContentsLine& line = manual.contents[++i];
        Assign(line.text, text);
        line.firstLine = nullptr;
        MakeMatchKey(View(line.text), line.key);
        if (found < chapterFileCount && IsHeading(View(line.key), next)) {
            ++found;
            manual.headingLine[found] = i;
            if (found < chapterFileCount)
                next = HeadingKeysOf(ManualFileTable[found + 1u].label);
        }
        line.chapter = line.text.length == 0 ? 0 : found;
    }
    manual.contentsLineCount = i;
    platform::Check(platform::CloseTextFile(file));
    return true;
}

} // namespace tmbdoc
