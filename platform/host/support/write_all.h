// Writing bytes to a host file descriptor whole: the console log, the final
// screen, the terminal and the error report all go out through it.
#pragma once

#include <string_view>

namespace platform::host {

// Writes all the bytes, going on after a signal; false when the descriptor
// takes no more. Only write() is called, so a signal handler may use it.
bool WriteAll(int fd, std::string_view bytes);

} // namespace platform::host
