// The drive map: which host directory each DOS drive letter stands for.
//
// Setting TIMBRALE_DRIVES: "letter=host directory" pairs separated by ';',
// for example "A=/srv/disk1;C=/home/me/dos". Letters are case-insensitive;
// an entry without '=' or with an empty directory is ignored; a later entry
// for the same letter wins. A drive may hold several diskettes, one directory
// each, separated by '|' ("A=/srv/d1|/srv/d2|/srv/d3"): the first is in the
// drive at start, ChangeDiskettes puts the next one in. Roots are kept as written and looked at
// afresh at every call, so a root that is a symbolic link can be pointed at another directory
// (another diskette) while a program runs.
//
// The current directory is the host's. Its DOS form is on the mapped drive
// whose root (symbolic links resolved) contains it, the longest such root.
// When no mapping contains it and C: is not mapped, C: stands for the host's
// root "/" (so without the setting every path is on C: = "/"). When no
// mapping contains it and C: is mapped elsewhere, the current directory
// cannot be read: relative paths and the current drive's directory are
// "path not found" (3). Any other unmapped letter is "invalid drive" (15).
// The other drives' current directory is their root.
//
// A drive's volume label is the first line of the file ".label" in its root
// (a name DOS cannot see), at most 11 characters.
#pragma once

#include "platform/dos_error.h"
#include "platform/host/files/drive.h"

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// Reads the setting again (it is read once on first use otherwise).
void LoadDriveMap();

// Host directory of a drive letter ('A'..'Z', either case); empty when the
// letter stands for nothing.
std::string DriveRoot(char letter);

// True when the letter stands for a drive (a host directory or a memory
// drive).
bool DriveMapped(char letter);
// The name of a drive's root: its host directory, "memory:X" for a memory
// drive, empty when the letter stands for nothing.
std::string DriveRootName(char letter);
// The same, with the current place already found.
struct CurrentPlace;
std::string DriveRootName(char letter, const CurrentPlace& place);

// Opens the root of a drive letter: 15 for a letter that stands for nothing,
// 3 when its directory is not there.
platform::DosError OpenDriveRoot(char letter, std::unique_ptr<DriveDirectory>& root);

// A diskette put into a drive.
struct DisketteChange {
    char drive;
    std::string root;
};
// Every drive given several diskettes takes the next one (after the last,
// the first again). Returns the changes made.
std::vector<DisketteChange> ChangeDiskettes();

// The drive setting as it stands now, for a child program: each drive of
// several diskettes lists the one in it first, then the others in their
// turn. Empty when no drive has several (the setting is then as it was).
std::string DriveSettingNow();

// Where the current directory is.
struct CurrentPlace {
    platform::DosError error = platform::dosOk; // dosPathNotFound when it is on no drive
    char drive = 'C';
    std::vector<std::string> components; // host names below the drive's root
    std::vector<std::string> dosNames;   // the same in their DOS form, upper case
};
// Found once and kept: looked at again only with the host's current
// directory (one call) and the identity of each mapped host root, and not
// at all when no host directory is mapped and C: is in memory.
const CurrentPlace& CurrentLocation();
// The current place is found afresh at the next call (a drive mapped to
// memory or taken away).
void ForgetCurrentPlace();
// Where a host path (symbolic links resolved) is on the mapped drives: the
// drive whose root holds it, the longest root, and the host names below that
// root. False when no mapped root holds it (or it does not exist).
bool FindOnDrives(const std::string& hostPath, char& drive, std::vector<std::string>& components);

// The volume label of the drive whose host root is root: the first line of
// the file ".label" there, at most 11 characters, upper case; false when the
// drive has none. Read afresh at every call. modified is the file's time.
bool ReadVolumeLabel(const std::string& root, std::string& label, time_t& modified);
// A label as the bytes of a .label file give it: the first line (cut at CR,
// LF, NUL or Ctrl-Z), at most 11 characters, upper case.
std::string LabelText(std::string_view bytes);
// A label in the form a directory search gives it: the first 8 characters,
// then "." and the rest when it is longer ("TIMBRALE #1" -> "TIMBRALE. #1").
std::string LabelEntryName(const std::string& label);

} // namespace platform::host
