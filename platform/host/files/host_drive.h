// The host-directory drive: a drive whose entries are those of a host
// directory. Every change is made relative to the descriptor of the
// directory that holds the entry, and no link is followed on the way to a
// change, so that nothing outside the drive is written even when a link is
// swapped in while a program runs.
#pragma once

#include "platform/host/files/drive.h"

#include <memory>
#include <string>

namespace platform::host {

// Opens a host directory as a drive's root (a link there is followed: the
// root is the user's setting). 3 when it is not there.
platform::DosError OpenHostRoot(const std::string& path, std::unique_ptr<DriveDirectory>& root);

// Lets go of what the host drives keep from one call to the next (the
// directories on the way, the host's limit on a file's size, the room last
// seen on a disk): looked at anew at the next use.
void ForgetHostDrives();

} // namespace platform::host
