// The converter's title screen and the text window under it.
#pragma once

#include "profile/profile_tool.h"

namespace tmbcnv20 {

// The converter's title, its text window columns 8-72.
inline constexpr profile::ToolTitle convertTitle = {
    "Utilitaire <TMBCNV20> pour TIMBRALE.",
    9,
    {"Conversion des fichiers profils, depuis la", "version 1.50 vers la version 2.00."},
    8,
    72};

// Clears the screen, draws the framed title (written only, not spoken) and
// keeps further output in the window under it.
void ShowTitleScreen();
// Gives the whole screen back, with the cursor in column 1 of the screen row
// eleven below its row in the window: two rows below the row it was on.
using profile::GiveScreenBack;

} // namespace tmbcnv20
