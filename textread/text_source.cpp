// The text file as the reader reads it: opened read-only, line by line, from
// its beginning.
#include "textread/text_pages.h"

#include "platform/dos_error.h"

namespace tmbtexte {

std::string textName;
platform::DirEntry textEntry;
platform::TextFile textFile;
TextReadCounts textReadCounts;
platform::TextMarks textMarks;

void OpenTextFile() {
    textFile = platform::TextFile{};
    platform::Check(platform::OpenTextRead(textName, textFile));
    ++textReadCounts.opens;
}

void CloseTextFileNow() {
    platform::Check(platform::CloseTextFile(textFile));
}

bool TextHasLine() {
    bool atEnd = true;
    platform::Check(platform::TextAtEnd(textFile, atEnd));
    return !atEnd;
}

std::string_view ReadNextLine() {
    std::string_view line;
    bool got = false;
    platform::Check(platform::ReadTextLine(textFile, line, got));
    if (got)
        ++textReadCounts.lines;
    return line.substr(0, platform::maxTextLine);
}

std::uint64_t CountScreenLines() {
    std::uint64_t lines = 0;
    std::uint64_t screenLines = 0;
    textMarks = platform::TextMarks{};
    platform::Check(
        platform::CountTextPieces(textFile, screenLineWidth, lines, screenLines, &textMarks));
    textReadCounts.lines += lines;
    return screenLines;
}

} // namespace tmbtexte

namespace tmbtexte {

void SeekMark(const platform::TextMark& mark) {
    platform::Check(platform::SeekTextMark(textFile, mark));
}

} // namespace tmbtexte
