// The profiles of layout 1.50 that match the program's argument.
#pragma once

#include "convert/profile_v150.h"
#include "profile/profile_names.h"

#include <string>

namespace tmbcnv20 {

// argument + ".PFL", entries of exactly 1133 bytes, at most 200, in directory
// order; the list keeps the argument's directory.
inline ProfileNameList CollectOldProfiles(const std::string& argument) {
    return CollectProfileNames(argument, profileSizeV150);
}

} // namespace tmbcnv20
