// DOS attributes of host files.
//
// Read-only is the host's write permission: an entry without any write bit
// is read-only, and setting or clearing read-only takes away or gives back
// the write bits. Archive, hidden and system are kept in the extended
// attribute user.DOSATTRIB, in the form Samba and Wine keep it, so that
// those tools and this layer agree. An entry without the attribute is an
// archive file (or a plain directory). On a file system without extended
// attributes hidden, system and archive are not kept: files read as archive,
// and setting attributes keeps only read-only.
#pragma once

#include "platform/dos_error.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace platform::host {

// The attributes of an entry (directory bit included).
std::uint8_t DosAttributes(const std::string& hostPath, const struct stat& info);
// Sets read-only, hidden, system and archive (directory and label bits ignored).
platform::DosError SetDosAttributes(const std::string& hostPath, const struct stat& info,
                                    std::uint8_t attributes);
// The same through a descriptor of the entry opened for reading or writing
// (not O_PATH): what is changed is the entry opened, whatever its name is now.
platform::DosError SetDosAttributes(int fd, const struct stat& info, std::uint8_t attributes);
// A file that was written gets its archive bit back, where the bits are kept.
void MarkArchive(const std::string& hostPath);
void MarkArchive(int fd);

// A host time as DOS's packed date-time in local time (2-second steps; times
// before 1980 are 1 January 1980, times after 2107 the end of 2107).
std::uint32_t DosDateTime(time_t time);
// DOS's packed date-time (local time) as a host time.
time_t HostTime(std::uint32_t dosDateTime);

} // namespace platform::host
