// Where each field lies in a profile of layout 2.00 (0-based byte offsets).
//
// Groups of parallel items (colour bars, selection tables, portions of line,
// surveillance areas, windows) are stored field by field: first field 1 of
// every item, then field 2 of every item, and so on. Fields and items are
// numbered from 1.
#pragma once

#include <array>
#include <cstddef>

namespace profile {

// Offset of field `field` of item `item` in a group of `count` items stored
// field by field from `base`.
constexpr std::size_t GroupOffset(std::size_t base, int count, int field, int item) {
    return base + static_cast<std::size_t>(count) * static_cast<std::size_t>(field - 1) +
           static_cast<std::size_t>(item - 1);
}

inline constexpr std::size_t headerWordOffset = 0; // 2 bytes, little-endian

// Macros: 30 macros of 16 keystrokes of 2 bytes (scan code, then character).
inline constexpr std::size_t macrosOffset = 2;
inline constexpr int macroCount = 30;
inline constexpr int macroKeystrokes = 16;
inline constexpr std::size_t macroBytes = 32;
// Offset of the scan-code byte of keystroke k (1-16) of macro m (1-30); the
// character-code byte follows it.
constexpr std::size_t MacroKeystrokeOffset(int macro, int keystroke) {
    return macrosOffset + macroBytes * static_cast<std::size_t>(macro - 1) +
           2 * static_cast<std::size_t>(keystroke - 1);
}

// Toggles, numbered 1-34 as the report lists them (see ToggleNames); each
// byte is 0 (off) or 1 (on). toggleOffsets[n - 1] is the offset of toggle n.
inline constexpr int toggleCount = 34;
inline constexpr std::array<std::size_t, toggleCount> toggleOffsets = {
    962,  963,  964,  965,  966,  967, 969,  968, 975, 970, // 1-10
    987,  988,  989,  990,  991,                            // 11-15 colour bars
    1229, 1230, 1231, 1232, 1233,                           // 16-20 selection tables
    1052, 1053, 1054, 1055, 1056,                           // 21-25 portions of line
    1213, 1214,                                             // 26-27 surveillance areas
    976,  1177, 973,  974,  972,  971, 1180,                // 28-34
};
inline constexpr std::size_t firstToggleGroupOffset = 962; // 15 bytes, 962-976

// Single settings.
inline constexpr std::size_t softCursorMatchOffset = 977;     // MatchModeNames
inline constexpr std::size_t readingLevelOffset = 978;        // ReadingLevelNames
inline constexpr std::size_t softCursorAttributeOffset = 979; // text attribute
inline constexpr std::size_t softCursorCharOffset = 980;      // character
inline constexpr std::size_t commandModeKeyOffset = 981;      // ActivationKeyNames
inline constexpr std::size_t stopSpeechKeyOffset = 984;       // ActivationKeyNames
inline constexpr std::size_t systemCursorToggleOffset = 1177; // toggle 29
// The byte beside the system-cursor toggle: the attribute that the report
// decodes as the system cursor's (the converter carries the 1.50 byte into it).
inline constexpr std::size_t systemCursorAttributeOffset = 1178;
inline constexpr std::size_t activeWindowOffset = 1179;     // RegionNames
inline constexpr std::size_t outerProcessingOffset = 1180;  // toggle 34
inline constexpr std::size_t movementAreaOffset = 1299;     // MovementAreaNames
inline constexpr std::size_t movementLevelOffset = 1300;    // 0, 1 or 2
inline constexpr std::size_t automaticReadingOffset = 1301; // AvailabilityNames
inline constexpr std::size_t stopControlOffset = 1302;      // StopControlNames
inline constexpr std::size_t temporizationOffset = 1303;    // decimal
inline constexpr std::size_t controlAreaOffset = 1304;      // 3 co-ordinates
inline constexpr int controlAreaCount = 3;
// Monitor marker m (0-9): first co-ordinate at MonitorMarkerOffset(m), the
// second right after it; both 0 means the marker is not set.
inline constexpr std::size_t monitorMarkersOffset = 1307;
inline constexpr int monitorMarkerCount = 10;
constexpr std::size_t MonitorMarkerOffset(int marker) {
    return monitorMarkersOffset + 2 * static_cast<std::size_t>(marker);
}
inline constexpr std::size_t unusedTailOffset = 1327; // 73 bytes to the end

// Colour bars: 5 bars, fields 1-6 field by field, then the delimiters bar by bar.
inline constexpr int colourBarCount = 5;
inline constexpr std::size_t colourBarTogglesOffset = 987;
inline constexpr std::size_t colourBarFieldsOffset = 992;
namespace colourBarField {
inline constexpr int attribute = 1;      // text attribute
inline constexpr int direction = 2;      // DirectionNames
inline constexpr int cursorRelation = 3; // CursorRelationNames
inline constexpr int extent = 4;         // BarExtentNames
inline constexpr int region = 5;         // RegionNames
inline constexpr int delimiterSide = 6;  // DelimiterSideNames
} // namespace colourBarField
constexpr std::size_t ColourBarOffset(int field, int bar) {
    return GroupOffset(colourBarFieldsOffset, colourBarCount, field, bar);
}
inline constexpr std::size_t colourBarDelimitersOffset = 1022;
inline constexpr int colourBarDelimiterCount = 6;
// Delimiter d (1-6) of bar b (1-5).
constexpr std::size_t ColourBarDelimiterOffset(int bar, int delimiter) {
    return colourBarDelimitersOffset +
           static_cast<std::size_t>(colourBarDelimiterCount) * static_cast<std::size_t>(bar - 1) +
           static_cast<std::size_t>(delimiter - 1);
}

// Portions of line: 5 portions, 24 fields field by field.
inline constexpr int portionCount = 5;
inline constexpr int portionFieldCount = 24;
inline constexpr std::size_t portionTogglesOffset = 1052;
inline constexpr std::size_t portionFieldsOffset = 1057;
namespace portionField {
inline constexpr int beginAttribute = 1;
inline constexpr int endAttribute = 2;
inline constexpr int beginChar = 3;
inline constexpr int endChar = 4;
inline constexpr int beginMatch = 5;             // MatchModeNames
inline constexpr int endMatch = 6;               // MatchModeNames
inline constexpr int region = 7;                 // RegionNames
inline constexpr int direction = 8;              // DirectionNames
inline constexpr int cursorRelation = 9;         // CursorRelationNames
inline constexpr int markers = 10;               // MarkerNames
inline constexpr int messageBox = 11;            // MessageBoxNames
inline constexpr int messageBoxCoordinates = 12; // fields 12-15
inline constexpr int messageBoxAttribute = 16;
inline constexpr int messageBoxMask = 17;
inline constexpr int messageBoxSpare = 18; // not decoded; converter writes FFh
inline constexpr int linkedCursorAttribute = 19;
inline constexpr int linkedCursorMask = 20;
inline constexpr int linkedCursorSpare = 21; // not decoded; converter writes FFh
inline constexpr int coordinateMode = 22;    // CoordinateModeNames
inline constexpr int beginningCharMode = 23; // BeginningCharNames
inline constexpr int beginningChar = 24;
} // namespace portionField
constexpr std::size_t PortionOffset(int field, int portion) {
    return GroupOffset(portionFieldsOffset, portionCount, field, portion);
}

// Windows: 8 user windows, 4 co-ordinates (0-based) field by field.
inline constexpr int windowCount = 8;
inline constexpr std::size_t windowsOffset = 1181;
namespace windowField {
inline constexpr int topRow = 1;
inline constexpr int leftColumn = 2;
inline constexpr int bottomRow = 3;
inline constexpr int rightColumn = 4;
} // namespace windowField
constexpr std::size_t WindowOffset(int coordinate, int window) {
    return GroupOffset(windowsOffset, windowCount, coordinate, window);
}

// Surveillance areas: 2 areas, 7 fields field by field.
inline constexpr int surveillanceAreaCount = 2;
inline constexpr std::size_t surveillanceTogglesOffset = 1213;
inline constexpr std::size_t surveillanceFieldsOffset = 1215;
namespace surveillanceField {
inline constexpr int relativeToCursor = 1; // 1: relative to the cursor line
inline constexpr int linesBelowCursor = 2;
inline constexpr int linesAboveCursor = 3;
inline constexpr int line = 4;
inline constexpr int secondCoordinate = 5;
inline constexpr int thirdCoordinate = 6;
inline constexpr int stability = 7;
} // namespace surveillanceField
constexpr std::size_t SurveillanceOffset(int field, int area) {
    return GroupOffset(surveillanceFieldsOffset, surveillanceAreaCount, field, area);
}

// Selection tables: 5 tables, 13 fields field by field.
inline constexpr int selectionTableCount = 5;
inline constexpr int selectionTableFieldCount = 13;
inline constexpr std::size_t selectionTogglesOffset = 1229;
inline constexpr std::size_t selectionFieldsOffset = 1234;
namespace selectionField {
inline constexpr int firstAttribute = 1;
inline constexpr int tickedAttribute = 2;
inline constexpr int lastAttribute = 3;
inline constexpr int firstChar = 4;
inline constexpr int tickedChar = 5;
inline constexpr int lastChar = 6;
inline constexpr int firstMatch = 7;      // MatchModeNames
inline constexpr int tickedMatch = 8;     // MatchModeNames
inline constexpr int lastMatch = 9;       // MatchModeNames
inline constexpr int region = 10;         // RegionNames
inline constexpr int direction = 11;      // DirectionNames
inline constexpr int cursorRelation = 12; // CursorRelationNames
inline constexpr int markers = 13;        // MarkerNames
} // namespace selectionField
constexpr std::size_t SelectionTableOffset(int field, int table) {
    return GroupOffset(selectionFieldsOffset, selectionTableCount, field, table);
}

} // namespace profile
