// The start of the reader: the command line, the lookup of the file and the
// counting pass.
#include "textread/text_pages.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/program.h"
#include "textread/reader_texts.h"

#include <array>

namespace {

// Normal, read-only and archive files match; hidden and system files and
// directories do not.
constexpr std::uint8_t searchArchive = 0x20;

// How many file lines' lengths the counting pass takes at a time.
constexpr std::size_t lengthsAtATime = 4096;

// The screen lines of a file line of each length (0 to 255): one for a line
// of at most 80 characters, else one per 80 characters begun.
constexpr std::array<std::uint8_t, platform::maxTextLine + 1> screenLinesOfLength = [] {
    std::array<std::uint8_t, platform::maxTextLine + 1> lines{};
    for (std::size_t length = 0; length < lines.size(); ++length)
        lines[length] = static_cast<std::uint8_t>(length <= screenLineWidth
                                                      ? 1
                                                      : length / screenLineWidth +
                                                            (length % screenLineWidth > 0 ? 1 : 0));
    return lines;
}();

bool FileExists(const std::string& name, platform::DirEntry& entry) {
    platform::SearchRec search;
    if (platform::FindFirst(name, searchArchive, search) != platform::dosOk)
        return false;
    entry = search.entry;
    return true;
}

} // namespace

bool OpenText() {
    if (platform::ParamCount() != 1) {
        SayWriteLn(std::string(textUsage) + "...");
        return false;
    }
    textName = platform::ParamStr(1);
    if (!FileExists(textName, textEntry)) {
        SayWriteLn(std::string(textFileWord) + " " + UpCaseText(textName) + " " +
                   std::string(textNotFound) + "...");
        return false;
    }
    totalPages = CountPages();
    BuildPages();
    // A file emptied by someone else between the two passes has no page to
    // show after all.
    if (window.windowSize == 0)
        totalPages = 0;
    return true;
}

std::uint16_t CountPages() {
    SayWriteLn(std::string(textLoading) + "!!!");
    OpenTextFile();
    // The lines are counted by their lengths alone, many at a time.
    std::array<std::uint8_t, lengthsAtATime> lengths;
    std::uint64_t count = 0;
    for (;;) {
        const std::size_t got = ReadLineLengths(lengths.data(), lengths.size());
        for (std::size_t k = 0; k < got; ++k)
            count += screenLinesOfLength[lengths[k]];
        if (got < lengths.size())
            break;
    }
    CloseTextFileNow();
    OpenTextFile();
    const std::uint64_t pages = count / pageLines + (count % pageLines > 0 ? 1 : 0);
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(pages, maxPages));
}
