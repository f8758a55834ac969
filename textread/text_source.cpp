// The text file as the reader reads it: opened read-only, line by line, from
// its beginning.
#include "textread/text_pages.h"

#include "platform/dos_error.h"

namespace tmbtexte {

std::string textName;
platform::DirEntry textEntry;
platform::TextFile textFile;
TextReadCounts textReadCounts;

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

std::string ReadNextLine() {
    std::string line;
    bool got = false;
    platform::Check(platform::ReadTextLine(textFile, line, got));
    if (line.size() > platform::maxTextLine)
        line.resize(platform::maxTextLine);
    if (got)
        ++textReadCounts.lines;
    return line;
}

} // namespace tmbtexte
