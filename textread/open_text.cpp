// The start of the reader: the command line, the lookup of the file and the
// counting pass.
#include "textread/text_pages.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/program.h"
#include "textread/reader_texts.h"

namespace tmbtexte {

namespace {

// Normal, read-only and archive files match; hidden and system files and
// directories do not.
constexpr std::uint8_t searchArchive = 0x20;

bool FileExists(const std::string& name, platform::DirEntry& entry) {
    platform::SearchRec search;
    if (platform::FindFirst(name, searchArchive, search) != platform::dosOk)
        return false;
    entry = search.entry;
    return true;
}

} // namespace

bool OpenText(ReaderState& reader) {
    if (platform::ParamCount() != 1) {
        SayWriteLn(reader.speech, std::string(textUsage) + "...");
        return false;
    }
    reader.textName = platform::ParamStr(1);
    if (!FileExists(reader.textName, reader.textEntry)) {
        SayWriteLn(reader.speech, std::string(textFileWord) + " " + UpCaseText(reader.textName) +
                                      " " + std::string(textNotFound) + "...");
        return false;
    }
    reader.totalPages = CountPages(reader);
    BuildPages(reader);
    // A file emptied by someone else between the two passes has no page to
    // show after all.
    if (reader.window.windowSize == 0)
        reader.totalPages = 0;
    return true;
}

std::uint16_t CountPages(ReaderState& reader) {
    SayWriteLn(reader.speech, std::string(textLoading) + "!!!");
    OpenTextFile(reader);
    // A file line of L characters (after the 255-character cut) is one
    // screen line if L <= 80, else L div 80 and one more if L mod 80 > 0.
    const std::uint64_t count = CountScreenLines(reader);
    CloseTextFileNow(reader);
    OpenTextFile(reader);
    const std::uint64_t pages = count / pageLines + (count % pageLines > 0 ? 1 : 0);
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(pages, maxPages));
}

} // namespace tmbtexte
