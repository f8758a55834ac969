// The converter's title screen and the text window under it.
#pragma once

namespace tmbcnv20 {

// Clears the screen, draws the framed title (written only, not spoken) and
// keeps further output in the window under it.
void ShowTitleScreen();
// Gives the whole screen back, with the cursor in column 1 of the screen row
// eleven below its row in the window: two rows below the row it was on.
void GiveScreenBack();

} // namespace tmbcnv20
