// What the two profile tools (the report tool and the converter) do alike:
// the usage line, the framed title screen with the text window under it,
// the loop over the profiles found with its closing count, and the screen
// given back at the end. Each tool gives its title, the size of the
// profiles it takes and what it does with one of them.
#pragma once

#include "common/speech.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace profile {

// The title screen of a tool: a double frame at rows 2-8, columns 2-50, the
// line "Utilitaire <NAME> pour TIMBRALE." on row 3, the maker's notice on
// row 4, two lines of purpose on rows 6 and 7; under it the text window of
// rows 10-23 between two columns.
struct ToolTitle {
    std::string_view title;      // "Utilitaire <TMBRAPRT> pour TIMBRALE."
    int noticeColumn = 9;        // where the maker's notice starts
    std::string_view purpose[2]; // from columns 6 and 9
    int windowLeft = 10, windowRight = 70;
};

struct ProfileTool {
    ToolTitle title;
    std::uint32_t profileSize = 0; // the profiles taken are of exactly this size
    // Does the tool's work on the profile NAME.PFL of directory, speaking
    // through the driver found at start; true when it counts in the closing
    // line.
    bool (*handleProfile)(const SpeechState& speech, const std::string& directory,
                          const std::string& name) = nullptr;
    // After the count: " profile(s) converted."
    std::string_view countText;
};

// Clears the screen, draws the framed title (written only, not spoken) and
// keeps further output in the window under it.
void ShowToolTitle(const ToolTitle& title);
// Gives the whole screen back, with the cursor in column 1 of the screen row
// eleven below its row in the window (row 1 of the window is screen row 10):
// two rows below the row it was on.
void GiveScreenBack();
// The tool's run: the speech driver looked for, the usage line unless there
// is exactly one argument, else the title, each matching profile handled, the
// count (or "No profile found.") and the screen given back.
void RunProfileTool(const ProfileTool& tool);

} // namespace profile
