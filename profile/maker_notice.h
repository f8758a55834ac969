// The maker's notice of the profile tools: on their title screens and in the
// header of every report.
#pragma once

#include <string_view>

inline constexpr std::string_view makerNotice = "Copyright (C) TIMBRALE";
