// Host failures as DOS error numbers, and the words for each number.
//
// One table holds every error number the layer gives, its short description
// (DosErrorText) and the host errno values that become it:
//
//     2  File not found                ENOENT
//     3  Path not found                ENOTDIR ENAMETOOLONG ELOOP
//     4  Too many open files           EMFILE ENFILE
//     5  File access denied            EACCES EPERM EROFS EEXIST EISDIR ENOTEMPTY ETXTBSY EBUSY
//     6  Invalid file handle           EBADF
//     8  Not enough memory             ENOMEM
//    11  Invalid format                ENOEXEC
//    15  Invalid drive number
//    17  Not same device               EXDEV
//    18  No more files
//   100  Disk read error               (a failed read)
//   101  Disk write error              ENOSPC EDQUOT EFBIG (and a short write)
//   103  File not open
//   203  Heap overflow error
//
// plus the other run-time error numbers, which have words but no errno.
// An errno outside the table becomes the caller's fallback: the number that
// fits the operation that failed (100 for a read, 101 for a write, ...).
#pragma once

#include "platform/dos_error.h"

namespace platform::host {

platform::DosError DosErrorFromErrno(int error, platform::DosError fallback);

} // namespace platform::host
