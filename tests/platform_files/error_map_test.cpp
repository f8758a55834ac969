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
        DosError code;
    };
    const Case cases[] = {
        {ENOENT, 2},  {ENOTDIR, 3},  {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4}, {ENFILE, 4},
        {EACCES, 5},  {EPERM, 5},    {EROFS, 5},        {EEXIST, 5},  {EISDIR, 5}, {ENOTEMPTY, 5},
        {ETXTBSY, 5}, {EBUSY, 5},    {EBADF, 6},        {ENOMEM, 8},  {E2BIG, 10}, {ENOEXEC, 11},
        {EXDEV, 17},  {ENOSPC, 101}, {EDQUOT, 101},     {EFBIG, 101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::host::DosErrorFromErrno(c.error, 999), c.code) << c.error;
    // An error the table does not name is what failed: a read, a write, ...
    EXPECT_EQ(platform::host::DosErrorFromErrno(EIO, platform::rtDiskReadError),
              platform::rtDiskReadError);
    EXPECT_EQ(platform::host::DosErrorFromErrno(EIO, platform::rtDiskWriteError),
              platform::rtDiskWriteError);
    EXPECT_EQ(platform::host::DosErrorFromErrno(0, platform::dosAccessDenied),
              platform::dosAccessDenied);
}

TEST(ErrorTable, EveryNumberHasItsWords) {
    struct Case {
        DosError code;
        const char* text;
    };
    const Case cases[] = {
        {platform::dosOk, "No error"},
        {platform::dosFileNotFound, "File not found"},
        {platform::dosPathNotFound, "Path not found"},
        {platform::dosTooManyOpenFiles, "Too many open files"},
        {platform::dosAccessDenied, "File access denied"},
        {platform::dosInvalidHandle, "Invalid file handle"},
        {platform::dosNotEnoughMemory, "Not enough memory"},
        {platform::dosInvalidFormat, "Invalid format"},
        {platform::dosInvalidDrive, "Invalid drive number"},
        {platform::dosNotSameDevice, "Not same device"},
        {platform::dosNoMoreFiles, "No more files"},
        {platform::rtDiskReadError, "Disk read error"},
        {platform::rtDiskWriteError, "Disk write error"},
        {platform::rtFileNotOpen, "File not open"},
        {platform::rtHeapOverflow, "Heap overflow error"},
        {201, "Range check error"},
        {7, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(platform::DosErrorText(c.code)), c.text) << c.code;
}

} // namespace
