// The title screen of the report tool, written only (never spoken).
#pragma once

#include "profile/profile_tool.h"

namespace tmbraprt {

// The report tool's title, its text window columns 10-70.
inline constexpr profile::ToolTitle reportTitle = {
    "Utilitaire <TMBRAPRT> pour TIMBRALE.",
    11,
    {"Conversion des fichiers profils, vers des", "fichiers textes orthographiques."},
    10,
    70};

// Clears the screen, draws the framed title, then narrows the text window to
// columns 10-70, rows 10-23 and clears it for the messages that follow.
void ShowTitleScreen();

} // namespace tmbraprt
