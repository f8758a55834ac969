// The disk cache: a pool of blocks shared by the cached files, each file with
// the index of the blocks it holds, and the write-back of changed blocks.
#include "platform/host/files/block_cache.h"

#include "platform/host/files/error_map.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::host {
namespace {

// Positions are 32-bit: a file has at most this many blocks.
constexpr std::uint32_t maxFileBlocks = 0x100000000ull / cacheBlockSize;
constexpr std::uint16_t notHeld = 0;

struct CacheBlock {
    int file = -1; // the cached file it belongs to, -1 when free
    std::uint32_t number = 0;
    std::uint64_t lastUse = 0;
    bool dirty = false;
    char* data = nullptr;
};

struct CachedFile {
    bool used = false;
    int fd = -1;
    std::uint64_t size = 0;
    // Block number -> pool block + 1 (notHeld when not in the pool), as long
    // as the file's blocks reach; a block past it is not held.
    std::vector<std::uint16_t> index;
};

// The pool's blocks are page-aligned: the host copies into aligned memory
// several times faster.
constexpr std::align_val_t poolAlignment{4096};

struct PoolRelease {
    void operator()(char* block) const { ::operator delete[](block, poolAlignment); }
};

// The pool grows a block at a time as the files need them, up to
// cacheBlockCount, and keeps what it took until the program ends: a small
// file costs one block, and closing the last file and opening another takes
// nothing anew.
struct Cache {
    std::vector<std::unique_ptr<char[], PoolRelease>> memory;
    std::vector<CacheBlock> blocks; // one for each block of memory
    std::vector<CachedFile> files;
    std::uint64_t clock = 0;
};

static_assert(cacheBlockCount < 0xFFFF, "block numbers of the index are 16-bit");

Cache& TheCache() {
    static Cache* cache = new Cache; // lives to the very end of the program
    return *cache;
}

char* BlockData(Cache& cache, std::uint32_t block) {
    return cache.blocks[block].data;
}

std::uint32_t BlocksOfSize(std::uint64_t size) {
    return static_cast<std::uint32_t>((size + cacheBlockSize - 1) / cacheBlockSize);
}

std::uint64_t BlockStart(std::uint32_t number) {
    return static_cast<std::uint64_t>(number) * cacheBlockSize;
}

DosError WriteBack(Cache& cache, std::uint32_t block) {
    CacheBlock& held = cache.blocks[block];
    if (!held.dirty)
        return dosOk;
    const CachedFile& file = cache.files[static_cast<std::size_t>(held.file)];
    const std::uint64_t start = BlockStart(held.number);
    const std::uint64_t length =
        file.size > start ? std::min<std::uint64_t>(cacheBlockSize, file.size - start) : 0;
    const char* data = BlockData(cache, block);
    std::uint64_t done = 0;
    while (done < length) {
        ssize_t wrote =
            pwrite(file.fd, data + done, length - done, static_cast<off_t>(start + done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return DosErrorFromErrno(errno, rtDiskWriteError);
        if (wrote == 0)
            return rtDiskWriteError;
        done += static_cast<std::uint64_t>(wrote);
    }
    held.dirty = false;
    return dosOk;
}

// Writes back the changed blocks of one file (all files for -1), in the order
// of their places in the file.
DosError WriteBackBlocks(Cache& cache, int file) {
    std::vector<std::uint32_t> dirty;
    for (std::uint32_t b = 0; b < cache.blocks.size(); ++b)
        if (cache.blocks[b].dirty && (file < 0 || cache.blocks[b].file == file))
            dirty.push_back(b);
    std::sort(dirty.begin(), dirty.end(), [&cache](std::uint32_t a, std::uint32_t b) {
        const CacheBlock& x = cache.blocks[a];
        const CacheBlock& y = cache.blocks[b];
        return x.file != y.file ? x.file < y.file : x.number < y.number;
    });
    DosError first = dosOk;
    for (std::uint32_t b : dirty) {
        DosError error = WriteBack(cache, b);
        if (first == dosOk)
            first = error;
    }
    return first;
}

void Forget(Cache& cache, std::uint32_t block) {
    CacheBlock& held = cache.blocks[block];
    if (held.file >= 0)
        cache.files[static_cast<std::size_t>(held.file)].index[held.number] = notHeld;
    held = CacheBlock{-1, 0, 0, false, held.data};
}

// A pool block for a new block: a free one, else a block more while the
// pool has fewer than cacheBlockCount, else the one used longest ago,
// written back first.
DosError Room(Cache& cache, std::uint32_t& block) {
    std::uint32_t oldest = 0;
    for (std::uint32_t b = 0; b < cache.blocks.size(); ++b) {
        if (cache.blocks[b].file < 0) {
            block = b;
            return dosOk;
        }
        if (cache.blocks[b].lastUse < cache.blocks[oldest].lastUse)
            oldest = b;
    }
    if (cache.blocks.size() < cacheBlockCount) {
        cache.memory.emplace_back(
            static_cast<char*>(::operator new[](cacheBlockSize, poolAlignment)));
        cache.blocks.push_back(CacheBlock{-1, 0, 0, false, cache.memory.back().get()});
        block = static_cast<std::uint32_t>(cache.blocks.size() - 1);
        return dosOk;
    }
    DosError error = WriteBack(cache, oldest);
    if (error != dosOk)
        return error;
    Forget(cache, oldest);
    block = oldest;
    return dosOk;
}

// The pool block that holds block number of the file, read in when it is not
// held (unless whole is set: the caller writes all of it).
DosError Load(Cache& cache, int file, std::uint32_t number, bool whole, std::uint32_t& block) {
    CachedFile& cached = cache.files[static_cast<std::size_t>(file)];
    DosError error = Room(cache, block);
    if (error != dosOk)
        return error;
    char* data = BlockData(cache, block);
    std::uint32_t got = 0;
    const std::uint64_t start = BlockStart(number);
    while (!whole && got < cacheBlockSize && start + got < cached.size) {
        ssize_t read =
            pread(cached.fd, data + got, cacheBlockSize - got, static_cast<off_t>(start + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return DosErrorFromErrno(errno, rtDiskReadError);
        if (read == 0)
            break;
        got += static_cast<std::uint32_t>(read);
    }
    // Past the end of the file a block reads as zeros, as a gap left by a
    // write past the end does.
    std::memset(data + got, 0, cacheBlockSize - got);
    cache.blocks[block] = CacheBlock{file, number, ++cache.clock, false, data};
    if (number >= cached.index.size())
        cached.index.resize(number + 1, notHeld);
    cached.index[number] = static_cast<std::uint16_t>(block + 1);
    return dosOk;
}

// Most calls find their block held: that much is done here, the rest by Load.
inline DosError Hold(Cache& cache, int file, std::uint32_t number, bool whole,
                     std::uint32_t& block) {
    const std::vector<std::uint16_t>& index = cache.files[static_cast<std::size_t>(file)].index;
    if (std::uint16_t held = number < index.size() ? index[number] : notHeld; held != notHeld) {
        block = held - 1u;
        cache.blocks[block].lastUse = ++cache.clock;
        return dosOk;
    }
    return Load(cache, file, number, whole, block);
}

} // namespace

int StartCache(int fd, std::uint64_t size) {
    Cache& cache = TheCache();
    std::size_t file = 0;
    while (file < cache.files.size() && cache.files[file].used)
        ++file;
    if (file == cache.files.size())
        cache.files.emplace_back();
    CachedFile& cached = cache.files[file];
    cached.used = true;
    cached.fd = fd;
    cached.size = size;
    cached.index.assign(std::min(BlocksOfSize(size), maxFileBlocks), notHeld);
    return static_cast<int>(file);
}

DosError StopCache(int file) {
    Cache& cache = TheCache();
    DosError error = WriteBackBlocks(cache, file);
    for (CacheBlock& block : cache.blocks)
        if (block.file == file)
            block = CacheBlock{-1, 0, 0, false, block.data};
    cache.files[static_cast<std::size_t>(file)] = CachedFile{};
    return error;
}

DosError CachedRead(int file, std::uint64_t position, void* buffer, std::uint32_t count,
                    std::uint32_t& got) {
    Cache& cache = TheCache();
    const CachedFile& cached = cache.files[static_cast<std::size_t>(file)];
    got = 0;
    if (position >= cached.size)
        return dosOk;
    const std::uint64_t wanted = std::min<std::uint64_t>(count, cached.size - position);
    char* out = static_cast<char*>(buffer);
    while (got < wanted) {
        const std::uint64_t at = position + got;
        const auto number = static_cast<std::uint32_t>(at / cacheBlockSize);
        const auto offset = static_cast<std::uint32_t>(at % cacheBlockSize);
        const auto piece = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(cacheBlockSize - offset, wanted - got));
        std::uint32_t block = 0;
        DosError error = Hold(cache, file, number, false, block);
        if (error != dosOk)
            return error;
        std::memcpy(out + got, BlockData(cache, block) + offset, piece);
        got += piece;
    }
    return dosOk;
}

DosError CachedWrite(int file, std::uint64_t position, const void* buffer, std::uint32_t count) {
    Cache& cache = TheCache();
    const char* in = static_cast<const char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const std::uint64_t at = position + done;
        const auto number = static_cast<std::uint32_t>(at / cacheBlockSize);
        if (number >= maxFileBlocks)
            return rtDiskWriteError;
        const auto offset = static_cast<std::uint32_t>(at % cacheBlockSize);
        const std::uint32_t piece = std::min(cacheBlockSize - offset, count - done);
        std::uint32_t block = 0;
        DosError error = Hold(cache, file, number, piece == cacheBlockSize, block);
        if (error != dosOk)
            return error;
        std::memcpy(BlockData(cache, block) + offset, in + done, piece);
        cache.blocks[block].dirty = true;
        CachedFile& cached = cache.files[static_cast<std::size_t>(file)];
        cached.size = std::max(cached.size, at + piece);
        done += piece;
    }
    return dosOk;
}

DosError CachedView(int file, std::uint64_t position, std::uint32_t count, bool change,
                    char*& bytes) {
    Cache& cache = TheCache();
    bytes = nullptr;
    const auto offset = static_cast<std::uint32_t>(position % cacheBlockSize);
    if (position + count > cache.files[static_cast<std::size_t>(file)].size ||
        offset + count > cacheBlockSize)
        return rtDiskReadError;
    std::uint32_t block = 0;
    DosError error =
        Hold(cache, file, static_cast<std::uint32_t>(position / cacheBlockSize), false, block);
    if (error != dosOk)
        return error;
    cache.blocks[block].dirty = cache.blocks[block].dirty || change;
    bytes = BlockData(cache, block) + offset;
    return dosOk;
}

std::uint64_t CachedSize(int file) {
    return TheCache().files[static_cast<std::size_t>(file)].size;
}

void ForgetCachedBlocks() {
    Cache& cache = TheCache();
    for (std::uint32_t b = 0; b < cache.blocks.size(); ++b)
        if (!cache.blocks[b].dirty)
            Forget(cache, b);
    for (CachedFile& file : cache.files) {
        struct stat info {};
        if (file.used && fstat(file.fd, &info) == 0)
            file.size = static_cast<std::uint64_t>(info.st_size);
    }
}

DosError WriteBackFiles() {
    Cache& cache = TheCache();
    return WriteBackBlocks(cache, -1);
}

} // namespace platform::host
