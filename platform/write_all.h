// Writing bytes to a host file descriptor whole, the one loop that does it:
// the DOS files, the console log, the final screen, the terminal, the error
// report and the speech driver stand-in's transcripts all go out through it.
// Not for the programs: they have no descriptors (they write through
// platform/dos_files.h and platform/console.h).
#pragma once

#ifdef TIMBRALE_PROGRAM_SOURCE
#error "platform/write_all.h is the platform's own, not a program's"
#endif

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Writes size bytes at the descriptor's position, or at position (pwrite)
// when it is not negative; goes on after a signal and after a partial write.
// Gives 0 when all were written, else the errno of the failure (ENOSPC for a
// write that took nothing). Only write() and pwrite() are called, so a
// signal handler may use it.
int WriteAllBytes(int fd, const void* data, std::size_t size, off_t position = -1);
// The same for a text; false (errno set) when the descriptor takes no more.
bool WriteAll(int fd, std::string_view bytes);

} // namespace platform
