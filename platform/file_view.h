// In-place access to the bytes of a file that the disk cache holds (a file
// opened for reading and writing by one handle alone), for a program that
// looks at many small pieces of a large file: a piece already in the cache
// costs no copy and no host call.
//
// The cache keeps the file in blocks of viewBlockSize bytes, and always keeps
// the last viewBlockCount blocks that were used: a pointer given out stays
// good while fewer blocks than that have been used after its own (by views,
// reads or writes of any cached file), and until the file is closed, renamed,
// deleted or a child program runs.
#pragma once

#include "platform/dos_error.h"
#include "platform/dos_files.h"

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t viewBlockSize = 64 * 1024;
inline constexpr std::uint32_t viewBlockCount = 256;

// The count bytes at position, which must lie in one block and inside the
// file (else rtDiskReadError). bytes is null, with dosOk, when the file is not
// in the cache: the caller reads and writes as usual then. With change the
// caller may write through the pointer, before its next call to the platform
// (or later, while it uses the block again at least once in every
// viewBlockCount / 2 uses of blocks); the bytes written are written back as
// those of WriteFileAt are.
DosError ViewFileAt(const FileHandle& file, std::uint32_t position, std::uint32_t count,
                    bool change, std::uint8_t*& bytes);

} // namespace platform
