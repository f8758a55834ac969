// The text file as the reader reads it: opened read-only, line by line, from
// its beginning, or on from a mark of the counting pass.
#include "textread/text_pages.h"

#include "platform/dos_error.h"

namespace tmbtexte {

// Wraps the platform's text calls for the page code and hands their results to platform::Check, so
// callers get no error codes. The functions share reader.textFile, whose position the reads move.
// CountScreenLines runs to the end, so CountPages closes and reopens the text before pages are
// built.
void OpenTextFile(ReaderState& reader) {
    reader.textFile = platform::TextFile{};
    platform::Check(platform::OpenTextRead(reader.textName, reader.textFile));
    ++reader.textReadCounts.opens;
}

void CloseTextFileNow(ReaderState& reader) {
    platform::Check(platform::CloseTextFile(reader.textFile));
}

bool TextHasLine(ReaderState& reader) {
    bool atEnd = true;
    platform::Check(platform::TextAtEnd(reader.textFile, atEnd));
    return !atEnd;
}

bool ReadNextLine(ReaderState& reader, std::string_view& line) {
    bool got = false;
    platform::Check(platform::ReadTextLine(reader.textFile, line, got));
    if (got)
        ++reader.textReadCounts.lines;
    return got;
}

// With screenLines 5 and lines of 80, 200 and 100 characters, the first two take 1 and 3; the
// third needs 2, so 1 is left and ReadOnPast splits that line itself.
std::size_t ReadWholeLines(ReaderState& reader, std::uint64_t& screenLines,
                           std::string_view* lines) {
    std::uint64_t got = 0;
    platform::Check(
        platform::ReadTextPieces(reader.textFile, screenLineWidth, screenLines, got, lines));
    reader.textReadCounts.lines += got;
    return static_cast<std::size_t>(got);
}

std::uint64_t CountScreenLines(ReaderState& reader) {
    std::uint64_t lines = 0;
    std::uint64_t screenLines = 0;
    reader.textMarks = platform::TextMarks{};
    platform::Check(platform::CountTextPieces(reader.textFile, screenLineWidth, lines, screenLines,
                                              &reader.textMarks));
    reader.textReadCounts.lines += lines;
    return screenLines;
}

// Moves only the file position; lineBuffer and needLine still belong to the old place until
// ReadOnTo resets them.
void SeekMark(ReaderState& reader, const platform::TextMark& mark) {
    platform::Check(platform::SeekTextMark(reader.textFile, mark));
}

} // namespace tmbtexte
