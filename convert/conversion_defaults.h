// The values that the converter gives the fields that layout 2.00 added to
// layout 1.50 (a converted profile starts with these settings).
#pragma once

#include "profile/profile_offsets.h"

#include <array>
#include <cstdint>

namespace tmbcnv20 {

// Windows 5-8 cover the whole 25 x 80 screen: co-ordinates 1-4 (top row, left
// column, bottom row, right column).
inline constexpr std::array<std::uint8_t, 4> newWindowCoordinates = {0, 0, 24, 79};

// Portion-of-line fields 9-24, the same for all five portions:
// newPortionFields[f - 9] is the value of field f.
inline constexpr int firstNewPortionField = profile::portionField::cursorRelation;
inline constexpr std::array<std::uint8_t, profile::portionFieldCount - firstNewPortionField + 1>
    newPortionFields = {
        0,    0,    0,    0, 0, 0, 0, // 9-15: cursorRelation, markers, messageBox, co-ordinates
        0x70, 0x0F, 0xFF,             // 16-18: messageBoxAttribute, messageBoxMask, spare
        0x70, 0x0F, 0xFF,             // 19-21: linkedCursorAttribute, linkedCursorMask, spare
        0,    0,    0xC4,             // 22-24: coordinateMode, beginningCharMode, beginningChar
};

// Selection tables: all five switched off; newSelectionTables[t - 1][f - 1]
// is the value of field f of table t. Tables 1-4 go with the cursor, table 5
// does not.
inline constexpr std::uint8_t newSelectionToggle = 0;
inline constexpr std::array<std::array<std::uint8_t, profile::selectionTableFieldCount>,
                            profile::selectionTableCount>
    newSelectionTables = {{
        // attributes (first, ticked, last), characters, match modes (code only),
        // region (screen), direction (downward), cursorRelation, markers (excluding)
        {0x70, 0x70, 0x70, '[', 'X', ']', 2, 2, 2, 0, 0, 1, 1},
        {0x70, 0x70, 0x70, '[', 'X', ']', 2, 2, 2, 0, 0, 1, 1},
        {0x70, 0x70, 0x70, '[', 'X', ']', 2, 2, 2, 0, 0, 1, 1},
        {0x70, 0x70, 0x70, '[', 'X', ']', 2, 2, 2, 0, 0, 1, 1},
        {0x70, 0x70, 0x70, '[', 'X', ']', 2, 2, 2, 0, 0, 0, 1},
    }};

// Adjustments of cursor tracking and document reading.
inline constexpr std::uint8_t newMovementArea = 0;
inline constexpr std::uint8_t newMovementLevel = 2;
inline constexpr std::uint8_t newAutomaticReading = 0;
inline constexpr std::uint8_t newStopControl = 0;
inline constexpr std::uint8_t newTemporization = 6;
inline constexpr std::array<std::uint8_t, profile::controlAreaCount> newControlArea = {0, 0, 80};

// The monitor markers and the bytes after them to the end of the record are 0.

// The second keystroke of the macro "w" (macro 2) becomes PgUp with the
// character "9" (scan code 49h, character 39h), whatever it was.
inline constexpr std::uint8_t newMacroWSecondKeyScan = 0x49;
inline constexpr std::uint8_t newMacroWSecondKeyChar = '9';

} // namespace tmbcnv20
