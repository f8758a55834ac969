// The console of a test process as a program finds it at start: the whole
// screen as the window, attribute 07h, blank, the cursor at the top left.
#pragma once

#include "platform/console.h"

namespace consoletest {

inline void ResetConsole() {
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::SetTextAttribute(0x07);
    platform::ClearScreen();
}

} // namespace consoletest
