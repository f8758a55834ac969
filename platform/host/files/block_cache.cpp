// The disk cache: a pool of blocks shared by the cached files, each file with
// the index of the blocks it holds, and the write-back of changed blocks.
#include "platform/host/files/block_cache.h"

#include "platform/host/files/error_map.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace platform::host {
namespace {

// Positions are 32-bit: a file has at most this many blocks.
constexpr std::uint32_t maxFileBlocks = 0x100000000ull / cacheBlockSize;
constexpr std::uint16_t notHeld = 0;

// The pool's blocks in the order of their last use, most recent first, as a
// list through the blocks themselves: taking the block used longest ago, and
// marking one used, cost no search.
constexpr std::uint32_t noBlock = 0xFFFFFFFFu;

struct CacheBlock {
    int file = -1; // the cached file it belongs to, -1 when free
    std::uint32_t number = 0;
    bool dirty = false;
    char* data = nullptr;
    std::uint32_t newer = noBlock; // the neighbours in the order of use
    std::uint32_t older = noBlock;
    std::uint64_t lastUse = 0;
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
    std::vector<std::uint32_t> free; // the blocks that hold nothing
    std::uint32_t newest = noBlock;  // the ends of the order of use, of the held blocks
    std::uint32_t oldest = noBlock;
    std::uint64_t clock = 0; // the uses of blocks so far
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

// Takes a held block out of the order of use.
void Unlink(Cache& cache, std::uint32_t block) {
    CacheBlock& held = cache.blocks[block];
    (held.newer == noBlock ? cache.newest : cache.blocks[held.newer].older) = held.older;
    (held.older == noBlock ? cache.oldest : cache.blocks[held.older].newer) = held.newer;
    held.newer = held.older = noBlock;
}

// Puts a block at the head of the order of use: the one used last.
void MarkUsed(Cache& cache, std::uint32_t block) {
    CacheBlock& held = cache.blocks[block];
    held.lastUse = ++cache.clock;
    if (cache.newest == block)
        return;
    if (held.newer != noBlock || cache.oldest == block)
        Unlink(cache, block);
    held.older = cache.newest;
    held.newer = noBlock;
    if (cache.newest != noBlock)
        cache.blocks[cache.newest].newer = block;
    cache.newest = block;
    if (cache.oldest == noBlock)
        cache.oldest = block;
}

// Changed blocks that follow each other in a file go back in one call, up to
// this many (1 MiB).
constexpr std::size_t maxRun = 16;

// The bytes of block number that lie inside the file.
std::uint64_t BytesInFile(const CachedFile& file, std::uint32_t number) {
    const std::uint64_t start = BlockStart(number);
    return file.size > start ? std::min<std::uint64_t>(cacheBlockSize, file.size - start) : 0;
}

// Writes back count changed blocks of one file, of numbers one after the
// other from the first's, in as few calls as the host takes. Each block
// written whole counts as unchanged again, whatever happens to the ones after
// it; the first failure is the answer.
DosError WriteRun(Cache& cache, const std::uint32_t* run, std::size_t count) {
    const CacheBlock& first = cache.blocks[run[0]];
    const CachedFile& file = cache.files[static_cast<std::size_t>(first.file)];
    std::array<iovec, maxRun> pieces{};
    std::size_t used = 0;
    while (used < count) {
        const std::uint64_t length = BytesInFile(file, first.number + used);
        if (length == 0)
            break;
        pieces[used] = {cache.blocks[run[used]].data, static_cast<std::size_t>(length)};
        ++used;
    }
    // Blocks wholly past the end of the file (it was made shorter by another
    // program) have nothing to write.
    for (std::size_t k = used; k < count; ++k)
        cache.blocks[run[k]].dirty = false;
    std::uint64_t position = BlockStart(first.number);
    std::size_t at = 0; // the first piece not yet written whole
    while (at < used) {
        ssize_t wrote = pwritev(file.fd, pieces.data() + at, static_cast<int>(used - at),
                                static_cast<off_t>(position));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return DosErrorFromErrno(errno, rtDiskWriteError);
        if (wrote == 0)
            return rtDiskWriteError;
        position += static_cast<std::uint64_t>(wrote);
        for (auto left = static_cast<std::size_t>(wrote); left > 0;) {
            const std::size_t taken = std::min(left, pieces[at].iov_len);
            pieces[at].iov_base = static_cast<char*>(pieces[at].iov_base) + taken;
            pieces[at].iov_len -= taken;
            left -= taken;
            if (pieces[at].iov_len == 0)
                cache.blocks[run[at++]].dirty = false;
        }
    }
    return dosOk;
}

// A changed block not used for this many uses of blocks is written back with
// a changed neighbour that leaves the pool: one still in use (a view that the
// caller writes through) is used more often than that.
constexpr std::uint64_t idleUses = cacheBlockCount / 2;

// The pool block of block number of the file when it is held, changed and
// idle.
std::uint32_t IdleChangedBlock(const Cache& cache, int file, std::int64_t number) {
    const std::vector<std::uint16_t>& index = cache.files[static_cast<std::size_t>(file)].index;
    if (number < 0 || static_cast<std::uint64_t>(number) >= index.size() ||
        index[static_cast<std::size_t>(number)] == notHeld)
        return noBlock;
    const std::uint32_t block = index[static_cast<std::size_t>(number)] - 1u;
    const CacheBlock& held = cache.blocks[block];
    return held.dirty && cache.clock - held.lastUse >= idleUses ? block : noBlock;
}

// Writes back a changed block before it leaves the pool, with the idle
// changed blocks of its file held on either side of it in the same call: a
// scan through a file changes blocks in a row, and they leave the pool one
// after the other. Only the block's own write decides the answer; a
// neighbour that could not be written stays changed.
DosError WriteBackForRoom(Cache& cache, std::uint32_t block) {
    const CacheBlock& held = cache.blocks[block];
    std::int64_t low = held.number;
    std::int64_t high = held.number;
    while (high - low + 1 < static_cast<std::int64_t>(maxRun) &&
           IdleChangedBlock(cache, held.file, high + 1) != noBlock)
        ++high;
    while (high - low + 1 < static_cast<std::int64_t>(maxRun) &&
           IdleChangedBlock(cache, held.file, low - 1) != noBlock)
        --low;
    std::array<std::uint32_t, maxRun> run{};
    for (std::int64_t n = low; n <= high; ++n)
        run[static_cast<std::size_t>(n - low)] =
            n == held.number ? block : IdleChangedBlock(cache, held.file, n);
    const DosError error = WriteRun(cache, run.data(), static_cast<std::size_t>(high - low + 1));
    return held.dirty ? error : dosOk;
}

// Writes back the changed blocks of one file (all files for -1), in the order
// of their places in the file, those that follow each other together.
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
    for (std::size_t start = 0; start < dirty.size();) {
        std::size_t end = start + 1;
        while (end < dirty.size() && end - start < maxRun &&
               cache.blocks[dirty[end]].file == cache.blocks[dirty[start]].file &&
               cache.blocks[dirty[end]].number == cache.blocks[dirty[end - 1]].number + 1)
            ++end;
        DosError error = WriteRun(cache, dirty.data() + start, end - start);
        if (first == dosOk)
            first = error;
        start = end;
    }
    return first;
}

// A held block lets go of what it holds and becomes free.
void Release(Cache& cache, std::uint32_t block) {
    CacheBlock& held = cache.blocks[block];
    if (held.file < 0)
        return;
    cache.files[static_cast<std::size_t>(held.file)].index[held.number] = notHeld;
    Unlink(cache, block);
    held = CacheBlock{-1, 0, false, held.data, noBlock, noBlock};
    cache.free.push_back(block);
}

// A pool block for a new block: a free one, else a block more while the
// pool has fewer than cacheBlockCount, else the one used longest ago,
// written back first. It is neither free nor in the order of use until the
// caller gives it a block of a file.
DosError Room(Cache& cache, std::uint32_t& block) {
    if (cache.free.empty() && cache.blocks.size() < cacheBlockCount) {
        cache.memory.emplace_back(
            static_cast<char*>(::operator new[](cacheBlockSize, poolAlignment)));
        cache.blocks.push_back(CacheBlock{-1, 0, false, cache.memory.back().get()});
        block = static_cast<std::uint32_t>(cache.blocks.size() - 1);
        return dosOk;
    }
    if (cache.free.empty()) {
        const std::uint32_t oldest = cache.oldest;
        if (cache.blocks[oldest].dirty) {
            DosError error = WriteBackForRoom(cache, oldest);
            if (error != dosOk)
                return error;
        }
        Release(cache, oldest);
    }
    block = cache.free.back();
    cache.free.pop_back();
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
        if (read < 0) {
            cache.free.push_back(block);
            return DosErrorFromErrno(errno, rtDiskReadError);
        }
        if (read == 0)
            break;
        got += static_cast<std::uint32_t>(read);
    }
    // Past the end of the file a block reads as zeros, as a gap left by a
    // write past the end does.
    std::memset(data + got, 0, cacheBlockSize - got);
    cache.blocks[block] = CacheBlock{file, number, false, data};
    MarkUsed(cache, block);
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
        MarkUsed(cache, block);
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
    for (std::uint32_t b = 0; b < cache.blocks.size(); ++b)
        if (cache.blocks[b].file == file) {
            cache.blocks[b].dirty = false; // what could not be written is lost with the file
            Release(cache, b);
        }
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
            Release(cache, b);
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
