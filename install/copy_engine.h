// The diskettes and the copies: the right diskette asked for by its label,
// the files of a pattern copied or joined with a spoken line each, and the
// small file tests of the actions.
#pragma once

#include "install/installer_state.h"

#include <string>

namespace tmbinstall {

// Labels as the callers name the diskettes.
inline constexpr const char* firstDiskette = "timbrale #1";
inline constexpr const char* secondDiskette = "timbrale #2";
inline constexpr const char* thirdDiskette = "timbrale #3";

// Returns when the diskette of that label is in the source drive; asks for it,
// at the same place of the screen, until it is. Silent when it is there.
void WaitForDiskette(const InstallerState& state, const std::string& label);
// The volume label of drive ("A:") as a directory search gives it
// ("TIMBRALE. #1"); empty when it has none.
std::string ReadVolumeLabel(const std::string& drive);
// Copies every ordinary file of sourceDir matching pattern into targetDir,
// with a spoken line per file and the source's date and time.
void CopyFiles(const SpeechState& speech, const std::string& sourceDir, const std::string& pattern,
               const std::string& targetDir);
// Appends every ordinary file of sourceDir matching pattern to the existing
// file targetDir + "\" + targetName.
void AppendFiles(const SpeechState& speech, const std::string& sourceDir,
                 const std::string& pattern, const std::string& targetDir,
                 const std::string& targetName);
// Copies one file, or appends it to the end of an existing target. A failure
// ends the program with the run time's error report.
void CopyFile(const std::string& source, const std::string& target, bool append);
// True when the file can be opened for reading.
bool FileReadable(const std::string& path);
// True when a search for path with the directory bit finds an entry (an
// ordinary file of that name counts too).
bool DirectoryExists(const std::string& path);
// Creates one directory level; true also when it exists already (DOS's
// "access denied"), false for every other failure. Shows nothing.
bool MakeDirectory(const std::string& path);

} // namespace tmbinstall
