// The words that profile field values stand for. Each table is indexed by
// the stored value from 0, except ToggleNames and MacroKeyRow (from 1).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Macro m (1-30) is named by MacroKeyRow[m - 1].
inline constexpr std::string_view MacroKeyRow = "qwertyuiopasdfghjkl;zxcvbnm,./";

// Toggle n (1-34) is labelled ToggleNames[n - 1].
inline constexpr std::array<std::string_view, 34> ToggleNames = {
    "Character",
    "Word",
    "Line",
    "Sentence",
    "Screen",
    "Editing keys",
    "Toggle keys",
    "Shift Alt Control",
    "Display noise",
    "Cursor tracking",
    "Colour bar 1",
    "Colour bar 2",
    "Colour bar 3",
    "Colour bar 4",
    "Colour bar 5",
    "Selection table 1",
    "Selection table 2",
    "Selection table 3",
    "Selection table 4",
    "Selection table 5",
    "Portion of line 1",
    "Portion of line 2",
    "Portion of line 3",
    "Portion of line 4",
    "Portion of line 5",
    "Surveillance area 1",
    "Surveillance area 2",
    "Soft cursor",
    "System cursor attributess", // so spelled in the reports: keep it
    "Dictionnary",               // so spelled in the reports: keep it
    "Visual tracking",
    "Service messages",
    "Software beeps",
    "Outer processing",
};

inline constexpr std::array<std::string_view, 2> OnOffNames = {"off", "on"};
inline constexpr std::array<std::string_view, 9> ColourNames = {
    "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Yellow", "White", "Unknown"};
inline constexpr std::array<std::string_view, 3> IntensityNames = {"Normal", "Bright", "Unknown"};
inline constexpr std::array<std::string_view, 3> BlinkNames = {"Unblinking", "Blinking", "Unknown"};
// "Attriute" is the reports' own spelling: keep it.
inline constexpr std::array<std::string_view, 4> MatchModeNames = {
    "Attriute and code", "Attributes only", "Code only", "None"};
inline constexpr std::array<std::string_view, 10> RegionNames = {
    "Screen",   "Window 1", "Window 2", "Window 3", "Window 4",
    "Window 5", "Window 6", "Window 7", "Window 8", "Dynamic window"};
inline constexpr std::array<std::string_view, 2> DirectionNames = {"Downward", "Upward"};
inline constexpr std::array<std::string_view, 3> CursorRelationNames = {
    "Off the cursor", "With the cursor", "Attributes isolate"};
inline constexpr std::array<std::string_view, 4> BarExtentNames = {
    "Bar only", "Whole line", "End of line", "Bar between borders"};
inline constexpr std::array<std::string_view, 4> DelimiterSideNames = {
    "No delimiters", "Right hand side", "Left hand side", "On each side"};
inline constexpr std::array<std::string_view, 2> MarkerNames = {"Including markers",
                                                                "Excluding markers"};
inline constexpr std::array<std::string_view, 2> MessageBoxNames = {"No message box",
                                                                    "Message box to read"};
inline constexpr std::array<std::string_view, 2> CoordinateModeNames = {
    "Absolute co-ordinates of first and last lines",
    "Relative co-ordinates of first and last lines"};
inline constexpr std::array<std::string_view, 2> BeginningCharNames = {"No beginning character",
                                                                       "Beginning character"};
inline constexpr std::array<std::string_view, 4> ActivationKeyNames = {
    "Left shift key", "Right shift key", "control", "Alt"};
inline constexpr std::array<std::string_view, 6> MovementAreaNames = {
    "Screen and user windows", "And dynamic window 1", "And dynamic window 2",
    "And dynamic window 3",    "And dynamic window 4", "And dynamic window 5"};
// The last two begin with a space: the report strings them together.
inline constexpr std::array<std::string_view, 3> MovementLevelNames = {"Little", " medium",
                                                                       " large"};
inline constexpr std::array<std::string_view, 4> ReadingLevelNames = {"Text only", "Standard",
                                                                      "Descriptive", "Punctuation"};
inline constexpr std::array<std::string_view, 2> AvailabilityNames = {"Not available", "Available"};
inline constexpr std::array<std::string_view, 2> StopControlNames = {"Manual only",
                                                                     "Manual and automatic"};

// The entry of table for value; a value past the end of the table gives
// UnknownValueText(value).
std::string_view Label(std::span<const std::string_view> table, std::uint8_t value);
// What the report shows for a stored value that no table entry stands for:
// "Unknown value " and the value in decimal.
std::string_view UnknownValueText(std::uint8_t value);
