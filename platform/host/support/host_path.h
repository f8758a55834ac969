// Host paths put together: a directory and a name below it.
#pragma once

#include <string>
#include <string_view>

namespace platform::host {

// directory "/" name, with one slash between them whether directory ends
// with one or not ("/" and "a" give "/a", "/srv/d" and "a" give "/srv/d/a").
std::string JoinHostPath(std::string_view directory, std::string_view name);

} // namespace platform::host
