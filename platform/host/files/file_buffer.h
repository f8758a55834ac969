// The buffer of an open file that is not in the disk cache, as a DOS disk
// cache kept one below the programs: sequential reads are read ahead a block
// at a time, writes are held back while they follow each other and written
// out when the block is full, when the file is read or closed, and at every
// point the platform writes the disk cache back (rename, delete, times, a
// child program, the end of the program, the error report).
//
// Writes are held back only where the file's drive has room for them
// (DriveFile::RoomFor): on a disk nearly full, or near the host's limit on
// the size of a file, each write goes out at once, so that the write that
// does not fit is the one that fails.
#pragma once

#include "platform/host/files/drive.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace platform::host {

inline constexpr std::uint32_t fileBufferSize = 64 * 1024;

class FileBuffer {
  public:
    // A read or write within the block held costs a copy and nothing more:
    // those are done here, the others below.
    platform::DosError Read(DriveFile& file, std::uint64_t position, void* buffer,
                            std::uint32_t count, std::uint32_t& got) {
        if (!dirty_ && count != 0 && position >= start_ && count <= filled_ &&
            position - start_ <= filled_ - count) {
            std::memcpy(buffer, bytes_.get() + (position - start_), count);
            got = count;
            nextRead_ = position + count;
            return platform::dosOk;
        }
        return ReadOutside(file, position, buffer, count, got);
    }
    platform::DosError Write(DriveFile& file, std::uint64_t position, const void* buffer,
                             std::uint32_t count) {
        if (dirty_ && position == start_ + filled_ && count <= fileBufferSize - filled_) {
            std::memcpy(bytes_.get() + filled_, buffer, count);
            filled_ += count;
            nextWrite_ = position + count;
            return platform::dosOk;
        }
        return WriteOutside(file, position, buffer, count);
    }
    // Writes out what is held back; the bytes stay as read-ahead.
    platform::DosError Flush(DriveFile& file);
    // Writes out what is held back and lets go of what was read ahead.
    platform::DosError Drop(DriveFile& file);
    // Where the bytes held back end (0 when none).
    std::uint64_t HeldEnd() const { return dirty_ ? start_ + filled_ : 0; }

  private:
    platform::DosError ReadOutside(DriveFile& file, std::uint64_t position, void* buffer,
                                   std::uint32_t count, std::uint32_t& got);
    platform::DosError WriteOutside(DriveFile& file, std::uint64_t position, const void* buffer,
                                    std::uint32_t count);
    char* Bytes();
    std::unique_ptr<char[]> bytes_;
    std::uint64_t start_ = 0;     // file position of bytes_[0]
    std::uint32_t filled_ = 0;    // bytes held
    bool dirty_ = false;          // held back for writing, else read ahead
    std::uint64_t nextRead_ = 0;  // where a sequential read would start
    std::uint64_t nextWrite_ = 0; // where a sequential write would start
};

} // namespace platform::host
