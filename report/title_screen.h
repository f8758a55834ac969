// The title screen of the report tool, written only (never spoken).
#pragma once

namespace tmbraprt {

// Clears the screen, draws the framed title, then narrows the text window to
// columns 10-70, rows 10-23 and clears it for the messages that follow.
void ShowTitleScreen();

} // namespace tmbraprt
