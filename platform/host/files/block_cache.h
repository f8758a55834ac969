// The disk cache of the files opened for reading and writing, as a DOS disk
// cache kept it below the programs: a bounded pool of blocks, shared by every
// cached file, so that a positioned read or write of a block already held
// costs no call to the host.
//
// The pool holds at most cacheBlockCount blocks of cacheBlockSize bytes (16
// MiB in all, whatever the size of the files). It is taken a block at a time
// as the cached files need them and kept until the program ends; each cached
// file has an index of its blocks as long as the file. When the pool is full
// the block used longest ago makes room, written back first when it was
// changed, in one call with the changed blocks beside it in its file that
// have not been used for half a turn of the pool (a scan changes blocks in a
// row, and they leave the pool in a row). Changed blocks are written back,
// those that follow each other in a file in one call, when their file stops
// being cached
// (it is closed, or opened by another handle) and by WriteBackFiles (before a
// rename or delete, a child program, and at the end of the program); after a
// child program the blocks are read afresh. A failed write-back is the error
// of the call during which it happened.
#pragma once

#include "platform/dos_error.h"

#include <cstdint>

namespace platform::host {

inline constexpr std::uint32_t cacheBlockSize = 64 * 1024;
inline constexpr std::uint32_t cacheBlockCount = 256;

// Starts caching the file open on descriptor fd, of size bytes. Gives the
// number by which the calls below know it.
int StartCache(int fd, std::uint64_t size);
// Writes back what was changed and stops caching the file.
platform::DosError StopCache(int cached);

// Reads up to count bytes at position (fewer at the end of the file).
platform::DosError CachedRead(int cached, std::uint64_t position, void* buffer, std::uint32_t count,
                              std::uint32_t& got);
platform::DosError CachedWrite(int cached, std::uint64_t position, const void* buffer,
                               std::uint32_t count);
// The count bytes at position, in place in the pool (read in when not held);
// they must lie in one block and inside the file, else rtDiskReadError. With
// change the block counts as changed: the caller writes through the pointer
// before it next calls the cache, or, for a block it keeps using (at least
// once in every cacheBlockCount / 2 uses of blocks), while it keeps using
// it. The last cacheBlockCount blocks used stay in the pool, so a pointer
// stays good until that many other blocks have been used after it (or its
// file stops being cached, or ForgetCachedBlocks).
platform::DosError CachedView(int cached, std::uint64_t position, std::uint32_t count, bool change,
                              char*& bytes);
// The size of the file, with what is written but not yet written back.
std::uint64_t CachedSize(int cached);

// Writes back the changed blocks of every cached file; they stay cached.
platform::DosError WriteBackFiles();
// Lets go of the blocks that hold no change and takes the files' sizes
// afresh: another program may have changed the files.
void ForgetCachedBlocks();

} // namespace platform::host
