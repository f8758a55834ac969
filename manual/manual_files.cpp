// The directory of the manual files and the test for a file's presence.
#include "manual/manual_files.h"

#include "platform/dos_error.h"
#include "platform/dos_search.h"

namespace tmbdoc {

std::string docDir;

namespace {

constexpr std::uint8_t searchArchive = 0x20;

} // namespace

std::string ManualPath(std::size_t k) {
    return docDir + std::string(ManualFileTable[k].fileName);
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
