/*
 * Handles the reads and writes that the inline Read and Write cannot serve from the block held.
 * One block serves both directions, dirty_ telling which, so held-back bytes go out before it is
 * filled anew. Only access that continues from the last one, or from the bytes held, fills it.
 */
#include "platform/host/files/file_buffer.h"

#include <algorithm>
#include <cstring>

namespace platform::host {

using platform::DosError;
using platform::dosOk;

char* FileBuffer::Bytes() {
    if (!bytes_)
        bytes_.reset(new char[fileBufferSize]);
    return bytes_.get();
}

DosError FileBuffer::Flush(DriveFile& file) {
    if (!dirty_)
        return dosOk;
    // Cleared whatever the outcome: a failed write is reported once and its bytes are dropped, not
    // tried again at the next flush or close.
    dirty_ = false;
    DosError error = file.WriteAt(start_, bytes_.get(), filled_);
    if (error != dosOk)
        filled_ = 0;
    return error;
}

DosError FileBuffer::Drop(DriveFile& file) {
    DosError error = Flush(file);
    filled_ = 0;
    return error;
}

DosError FileBuffer::ReadOutside(DriveFile& file, std::uint64_t position, void* buffer,
                                 std::uint32_t count, std::uint32_t& got) {
    got = 0;
    DosError error = Flush(file);
    if (error != dosOk)
        return error;
    char* out = static_cast<char*>(buffer);
    if (filled_ > 0 && position >= start_ && position < start_ + filled_) {
        // With a full block read from 0, a read of 100 at 65530 takes 6 bytes here and the other
        // 94 from the next block.
        std::uint32_t held =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(count, start_ + filled_ - position));
        std::memcpy(out, bytes_.get() + (position - start_), held);
        got = held;
        position += held;
        count -= held;
        // A block read short was the end of the file.
        if (count == 0 || filled_ < fileBufferSize) {
            nextRead_ = position;
            return dosOk;
        }
    }
    std::uint32_t more = 0;
    if (count >= fileBufferSize || (got == 0 && position != nextRead_)) {
        // A large read, or one that does not follow the last: read as asked.
        error = file.ReadAt(position, out + got, count, more);
    } else {
        std::uint32_t block = 0;
        error = file.ReadAt(position, Bytes(), fileBufferSize, block);
        start_ = position;
        filled_ = error == dosOk ? block : 0;
        more = std::min(count, filled_);
        std::memcpy(out + got, bytes_.get(), more);
    }
    got += more;
    nextRead_ = position + more;
    return error;
}

DosError FileBuffer::WriteOutside(DriveFile& file, std::uint64_t position, const void* buffer,
                                  std::uint32_t count) {
    if (count == 0)
        return dosOk;
    DosError error = Drop(file);
    if (error != dosOk)
        return error;
    // A write that does not follow the last one, or a large one, goes out
    // as asked.
    bool follows = position == nextWrite_;
    nextWrite_ = position + count;
    // Room is asked for a whole block at once, as Write then appends without asking again. Writes
    // of 4096 from 0 fill the block with sixteen; the seventeenth comes back here, where Drop
    // sends out all 65536 bytes.
    if (!follows || count >= fileBufferSize || !file.RoomFor(position + fileBufferSize))
        return file.WriteAt(position, buffer, count);
    std::memcpy(Bytes(), buffer, count);
    start_ = position;
    filled_ = count;
    dirty_ = true;
    return dosOk;
}

} // namespace platform::host
