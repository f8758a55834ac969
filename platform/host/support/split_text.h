// Taking a text apart at separator characters: host paths at '/', DOS paths
// at '\' and '/', the drive setting at ';', command lines at blanks.
#pragma once

#include <string_view>
#include <vector>

namespace platform::host {

// The non-empty parts of text between any of the separator characters, in
// order ("a//b/" at "/" gives "a", "b"). The parts point into text.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separators);

} // namespace platform::host
