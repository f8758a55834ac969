// The paths of the manual files and the test for a file's presence.
#include "manual/manual_text.h"

#include "common/screen_helpers.h"
#include "platform/dos_error.h"
#include "platform/dos_search.h"

#include <algorithm>

namespace tmbdoc {

namespace {

constexpr std::uint8_t searchArchive = 0x20;

// Whether a name as a search gives it (upper case) is the table's name.
bool SameName(std::string_view found, std::string_view fileName) {
    return std::equal(found.begin(), found.end(), fileName.begin(), fileName.end(),
                      [](char a, char b) { return a == UpCaseChar(b); });
}

} // namespace

std::string ManualPath(const ManualText& manual, std::size_t k) {
    return manual.docDir + std::string(ManualFileTable[k].fileName);
}

bool FileExists(const std::string& path) {
    platform::SearchRec search;
    return platform::FindFirst(path, searchArchive, search) == platform::dosOk;
}

ManualFilesFound FindManualFiles(const std::string& docDir) {
    ManualFilesFound found{};
    platform::SearchRec search;
    // A name without wildcards finds the entry of that name; *.* lists each
    // of them once, under the same name and with the same attributes.
    for (platform::DosError error = platform::FindFirst(docDir + "*.*", searchArchive, search);
         error == platform::dosOk; error = platform::FindNext(search))
        for (std::size_t k = 0; k < manualFileCount; ++k)
            if (SameName(search.entry.name, ManualFileTable[k].fileName)) {
                found.present[k] = true;
                found.size[k] = search.entry.size;
            }
    return found;
}

bool NextLine(platform::TextFile& file, std::string_view& line) {
    // A read at the end of the text gets no line: it looks for the end first.
    bool got = false;
    platform::Check(platform::ReadTextLine(file, line, got));
    return got;
}

} // namespace tmbdoc
