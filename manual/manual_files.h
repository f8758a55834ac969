// The manual's files: the fixed table of the contents file and the twenty
// chapter, annex and driver documents, and the directory they are read from.
#pragma once

#include "platform/text_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tmbdoc {

struct ManualFileEntry {
    std::string_view fileName; // without directory
    std::string_view label;    // at most 10 characters; empty for the contents
};

inline constexpr std::size_t manualFileCount = 21;
// Entry 0 is the contents; entries 1 to 20 are the chapter files in the order
// their headings appear in the contents.
inline constexpr std::uint8_t chapterFileCount = 20;

inline constexpr std::array<ManualFileEntry, manualFileCount> ManualFileTable = {{
    {"timbral0.txt", ""},
    {"timbral1.txt", "I"},
    {"timbral2.txt", "II"},
    {"timbral3.txt", "III"},
    {"timbral4.txt", "IV"},
    {"timbral5.txt", "V"},
    {"timbral6.txt", "VI"},
    {"timbral7.txt", "VII"},
    {"timbral8.txt", "VIII"},
    {"timbrala.txt", "A"},
    {"timbralb.txt", "B"},
    {"timbralc.txt", "C"},
    {"timbrald.txt", "D"},
    // The drivers, under the numbers the manual gives them.
    {"infovoxb.txt", "5"},
    {"infovoxc.txt", "12"},
    {"apollo1.txt", "4"},
    {"apollo2.txt", "16"},
    {"keynotsa.txt", "8"},
    {"keynotpc.txt", "17"},
    {"keynotvc.txt", "15"},
    {"melo_p8m.txt", "18"},
}};

inline constexpr std::size_t maxDocDirLength = 80;

// True when a search for the path finds an ordinary file (archive attribute
// only: hidden and system files and directories are not found).
bool FileExists(const std::string& path);

// Entry k: whether FileExists would find file k of the table in the directory
// (empty, or a directory name followed by a backslash), and its size in bytes
// as the search gives it (0 when it is not there), all of them read from one
// search of the directory.
struct ManualFilesFound {
    std::array<bool, manualFileCount> present{};
    std::array<std::uint32_t, manualFileCount> size{};
};
ManualFilesFound FindManualFiles(const std::string& docDir);

// The next line of a manual file into line; false at the end of the text. A
// failing read ends the program with the run time's error report.
// The line shows the file's buffer until the next read.
bool NextLine(platform::TextFile& file, std::string_view& line);

} // namespace tmbdoc
