// Host failures as DOS error numbers, and the words of each number.
#include "platform/dos_error.h"
#include "platform/host/files/error_map.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using platform::DosError;

TEST(ErrorTable, HostErrorsBecomeDosNumbers) {
    struct Case {
        int error;
        int code;
    };
    const Case cases[] = {
        {ENOENT, 2},  {ENOTDIR, 3},  {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4}, {ENFILE, 4},
        {EACCES, 5},  {EPERM, 5},    {EROFS, 5},        {EEXIST, 5},  {EISDIR, 5}, {ENOTEMPTY, 5},
        {ETXTBSY, 5}, {EBUSY, 5},    {EBADF, 6},        {ENOMEM, 8},  {E2BIG, 10}, {ENOEXEC, 11},
        {EXDEV, 17},  {ENOSPC, 101}, {EDQUOT, 101},     {EFBIG, 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::host::DosErrorFromErrno(c.error, DosError{999}), c.code) << c.error;
    // An error the table does not name is what failed: a read, a write, ...
    EXPECT_EQ(platform::host::DosErrorFromErrno(EIO, DosError{100}), 100);
    EXPECT_EQ(platform::host::DosErrorFromErrno(EIO, DosError{101}), 101);
    EXPECT_EQ(platform::host::DosErrorFromErrno(0, DosError{5}), 5);
}

// The numbers and words as DOS and the run time give them, written out here
// rather than taken from the table, and the named numbers the code uses.
TEST(ErrorTable, EveryNumberHasItsWords) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, "No error"},
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {6, "Invalid file handle"},
        {8, "Not enough memory"},
        {10, "Invalid environment"},
        {11, "Invalid format"},
        {15, "Invalid drive number"},
        {17, "Not same device"},
        {18, "No more files"},
        {100, "Disk read error"},
        {101, "Disk write error"},
        {103, "File not open"},
        {201, "Range check error"},
        {203, "Heap overflow error"},
        {7, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(platform::DosErrorText(DosError{c.code})), c.text) << c.code;
    const std::pair<DosError, int> named[] = {
        {platform::dosOk, 0},
        {platform::dosFileNotFound, 2},
        {platform::dosPathNotFound, 3},
        {platform::dosTooManyOpenFiles, 4},
        {platform::dosAccessDenied, 5},
        {platform::dosInvalidHandle, 6},
        {platform::dosNotEnoughMemory, 8},
        {platform::dosInvalidFormat, 11},
        {platform::dosInvalidDrive, 15},
        {platform::dosNotSameDevice, 17},
        {platform::dosNoMoreFiles, 18},
        {platform::rtDiskReadError, 100},
        {platform::rtDiskWriteError, 101},
        {platform::rtFileNotOpen, 103},
        {platform::rtHeapOverflow, 203},
    };
    for (const auto& [constant, number] : named)
        EXPECT_EQ(constant, number);
}

} // namespace
