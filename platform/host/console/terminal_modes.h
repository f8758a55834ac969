// The terminal's modes while a program runs, and what the signal handlers
// need to give the terminal back at once: the saved modes, the sequence that
// leaves the screen as the end of the program would, and the flags set by
// Ctrl+Z, fg and a resize for the drawing side to see.
#pragma once

#include "platform/console.h"

#include <string_view>

namespace platform::host {

// Saves the terminal's modes (standard input); false when it has none.
bool SaveTerminalModes();
// Keys one by one as they come, not echoed, no flow control; the signal keys
// (Ctrl+C, Ctrl+Z) stay.
void EnterRawMode();
// The saved modes again.
void LeaveRawMode();
bool RawModeActive();

// The sequence a signal handler sends before giving the terminal back.
void SetLeaveSequence(std::string_view leave);

// True once after fg (the screen is to be taken again) and after a resize.
bool TakeContinued();
bool TakeResized();
// Either of them is waiting.
bool RedrawWaiting();

struct TerminalSize {
    int rows = screenRows;
    int columns = screenColumns;
};
// The terminal's size (standard output); 80 x 25 when it tells none.
TerminalSize ReadTerminalSize();

} // namespace platform::host
