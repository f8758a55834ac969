// The maker's notice: on the title screens of the profile tools and the
// installer, and in the header of every report.
#pragma once

#include <string_view>

inline constexpr std::string_view makerNotice = "Copyright (C) TIMBRALE";
