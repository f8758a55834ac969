// The paths of the manual files and the test for a file's presence.
#include "manual/manual_text.h"

#include "platform/dos_error.h"
#include "platform/dos_search.h"

namespace tmbdoc {

namespace {

constexpr std::uint8_t searchArchive = 0x20;

} // namespace

std::string ManualPath(const ManualText& manual, std::size_t k) {
    return manual.docDir + std::string(ManualFileTable[k].fileName);
}

bool FileExists(const std::string& path) {
    platform::SearchRec search;
    return platform::FindFirst(path, searchArchive, search) == platform::dosOk;
}

bool NextLine(platform::TextFile& file, std::string_view& line) {
    bool atEnd = true;
    platform::Check(platform::TextAtEnd(file, atEnd));
    if (atEnd)
        return false;
    bool got = false;
    platform::Check(platform::ReadTextLine(file, line, got));
    return got;
}

} // namespace tmbdoc
