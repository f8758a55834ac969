// Directory search: find first / find next, as DOS does it.
#pragma once

#include "platform/dos_error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DirEntry {
    std::string name; // 8.3 name in upper case, no path
    std::uint8_t attributes = 0;
    std::uint32_t dosDateTime = 0; // packed as in dos_files.h
    std::uint32_t size = 0;
};

// The state of one search. Plain record; the matching entries are taken at
// FindFirst and handed out one by one.
struct SearchRec {
    DirEntry entry;             // the entry found last
    std::vector<DirEntry> rest; // entries still to come, in order
    std::size_t next = 0;
};

// pattern: a DOS path whose last component may hold * and ?. attrMask as DOS:
// ordinary files always match; hidden, system and directory entries only when
// their bit is set; 08h alone gives the volume label of the drive.
// Returns dosOk with the first entry in search.entry, or an error (18 when
// nothing matches, 3 when the directory is missing).
DosError FindFirst(const std::string& pattern, std::uint8_t attrMask, SearchRec& search);
// Next entry, or dosNoMoreFiles.
DosError FindNext(SearchRec& search);

} // namespace platform
