// DOS file services on mapped host directories.
//
// Paths are DOS paths as a program builds them: "A:\ANNEXE\NAME.PFL",
// "c:\timbrale\x.bat", "NAME.PFL", "..\X". The drive letters are mapped to
// host directories by the setting TIMBRALE_DRIVES ("A=/srv/disk1;C=/home/me").
// Every function returns dosOk or a DOS error number.
#pragma once

#include "platform/dos_error.h"

#include <cstdint>
#include <string>

namespace platform {

// File attribute bits, as DOS keeps them.
inline constexpr std::uint8_t attrReadOnly = 0x01;
inline constexpr std::uint8_t attrHidden = 0x02;
inline constexpr std::uint8_t attrSystem = 0x04;
inline constexpr std::uint8_t attrVolumeLabel = 0x08;
inline constexpr std::uint8_t attrDirectory = 0x10;
inline constexpr std::uint8_t attrArchive = 0x20;

// An open file, owned by one object: it moves but is not copied, and the
// file is closed when the object goes, the error of that close dropped. Where
// the error matters, CloseFile closes it first; the object is closed after it
// and closes nothing more. slot is -1 when not open.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int openSlot) : slot(openSlot) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : slot(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    // Closes the file if one is open, dropping the error.
    void Reset() noexcept;
    // Gives up the file without closing it: the slot it had, -1 if none.
    int Release() noexcept {
        const int had = slot;
        slot = -1;
        return had;
    }

    int slot = -1;
};

enum class OpenMode { readOnly, writeOnly, readWrite };

DosError OpenFile(const std::string& path, OpenMode mode, FileHandle& file);
// Creates the file, or empties an existing one (the entry that matches the
// name case-insensitively is the one replaced). Opened for reading and writing.
DosError CreateFile(const std::string& path, FileHandle& file);
// Reads up to count bytes at the current position; got is 0 at the end.
DosError ReadFile(const FileHandle& file, void* buffer, std::uint32_t count, std::uint32_t& got);
// Reads up to count bytes at position, without moving the current position.
DosError ReadFileAt(const FileHandle& file, std::uint32_t position, void* buffer,
                    std::uint32_t count, std::uint32_t& got);
// Writes all count bytes or fails (a full disk is rtDiskWriteError).
DosError WriteFile(const FileHandle& file, const void* buffer, std::uint32_t count);
DosError WriteFileAt(const FileHandle& file, std::uint32_t position, const void* buffer,
                     std::uint32_t count);
DosError SeekFile(const FileHandle& file, std::uint32_t position);
DosError FileSize(const FileHandle& file, std::uint32_t& size);
DosError CloseFile(FileHandle& file);

DosError RenameFile(const std::string& oldPath, const std::string& newPath);
// As RenameFile, but newPath may name an existing plain file, which the
// renamed one replaces in one step: the name stands for the old file or the
// new one at every moment, never for neither or a part. A read-only file or a
// link there is refused (5).
DosError ReplaceFile(const std::string& oldPath, const std::string& newPath);
DosError DeleteFile(const std::string& path);
DosError MakeDirectory(const std::string& path);

// DOS packed date and time: date in the high word (day bits 0-4, month 5-8,
// year-1980 9-15), time in the low word (seconds/2 bits 0-4, minutes 5-10,
// hours 11-15), local time.
DosError GetFileTime(const std::string& path, std::uint32_t& dosDateTime);
DosError SetFileTime(const std::string& path, std::uint32_t dosDateTime);
DosError GetFileAttributes(const std::string& path, std::uint8_t& attributes);
DosError SetFileAttributes(const std::string& path, std::uint8_t attributes);

// Current drive as a letter 'A'..'Z'.
DosError GetCurrentDrive(char& drive);
// Current directory of a drive (0 = the current drive, else 'A'..'Z'), in
// DOS's form without drive and leading backslash: "" at the root,
// "TIMBRALE\UTIL" below it.
DosError GetCurrentDirectory(char drive, std::string& directory);

} // namespace platform
