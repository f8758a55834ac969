/*
 * Turns host errno values into DOS error numbers, and those numbers into words, from one constant
 * table. The first lookup searches the errno lists and gives the row's code; the second searches
 * the codes and gives the row's text. Neither keeps any state.
 */
#include "platform/host/files/error_map.h"

#include <array>
#include <cerrno>

namespace platform::host {
namespace {

struct ErrorRow {
    int code;
    const char* text;
    std::array<int, 8> errnos; // 0 ends the list
};

// No errno stands in two rows, so the order of the rows does not matter; the first match would
// win. Rows with an empty list are found only by code. The list of code 5 fills all eight places:
// one more errno there needs a larger array.
const ErrorRow errorTable[] = {
    {1, "Invalid function number", {}},
    {2, "File not found", {ENOENT}},
    {3, "Path not found", {ENOTDIR, ENAMETOOLONG, ELOOP}},
    {4, "Too many open files", {EMFILE, ENFILE}},
    {5, "File access denied", {EACCES, EPERM, EROFS, EEXIST, EISDIR, ENOTEMPTY, ETXTBSY, EBUSY}},
    {6, "Invalid file handle", {EBADF}},
    {8, "Not enough memory", {ENOMEM}},
    {10, "Invalid environment", {E2BIG}},
    {11, "Invalid format", {ENOEXEC}},
    {12, "Invalid file access code", {}},
    {15, "Invalid drive number", {}},
    {16, "Cannot remove current directory", {}},
    {17, "Not same device", {EXDEV}},
    {18, "No more files", {}},
    {100, "Disk read error", {}},
    {101, "Disk write error", {ENOSPC, EDQUOT, EFBIG}},
    {102, "File not assigned", {}},
    {103, "File not open", {}},
    {104, "File not open for input", {}},
    {105, "File not open for output", {}},
    {106, "Invalid numeric format", {}},
    {150, "Disk is write-protected", {}},
    {151, "Unknown unit", {}},
    {152, "Drive not ready", {}},
    {153, "Unknown command", {}},
    {154, "CRC error in data", {}},
    {155, "Bad drive request structure length", {}},
    {156, "Disk seek error", {}},
    {157, "Unknown media type", {}},
    {158, "Sector not found", {}},
    {159, "Printer out of paper", {}},
    {160, "Device write fault", {}},
    {161, "Device read fault", {}},
    {162, "Hardware failure", {}},
    {200, "Division by zero", {}},
    {201, "Range check error", {}},
    {202, "Stack overflow error", {}},
    {203, "Heap overflow error", {}},
    {204, "Invalid pointer operation", {}},
    {205, "Floating point overflow", {}},
    {206, "Floating point underflow", {}},
    {207, "Invalid floating point operation", {}},
};

} // namespace

// The table goes before the fallback: with fallback 101, EROFS still gives 5, while EIO is in no
// row and gives 101.
platform::DosError DosErrorFromErrno(int error, platform::DosError fallback) {
    if (error == 0)
        return fallback;
    for (const ErrorRow& row : errorTable)
        for (int value : row.errnos) {
            // A full list has no 0; the array's length ends the search then.
            if (value == 0)
                break;
            if (value == error)
                return static_cast<platform::DosError>(row.code);
        }
    return fallback;
}

} // namespace platform::host

namespace platform {

// The text is a string literal, so the caller must not free it. A code in no row, such as 7, gives
// "Unknown error".
const char* DosErrorText(DosError code) {
    if (code == dosOk)
        return "No error";
    for (const host::ErrorRow& row : host::errorTable)
        if (row.code == code)
            return row.text;
    return "Unknown error";
}

} // namespace platform
