// PROFILES: the profiles and dictionaries of the first diskette, copied all
// at once or picked one by one from a grid.
#pragma once

#include "install/installer_state.h"
#include "install/profile_list.h"

#include <vector>

namespace tmbinstall {

// Copies the file groups of an entry of the list into the main directory: a
// directory's files, or the files of the stem and of the part before its "-".
void CopyProfileEntry(const InstallerState& state, const ProfileEntry& entry);
// The grid over the list's entries: Return copies the highlighted one,
// Escape ends.
void ChooseProfiles(const InstallerState& state, const std::vector<ProfileEntry>& list);

} // namespace tmbinstall
