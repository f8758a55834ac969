// The installer's face: the menu chooser and its tables, the screen areas
// (title, menu box, work area, description line), the O/N question, the
// field editor, the tones and the whole-screen save and restore.
#pragma once

#include "install/installer_state.h"

#include "platform/console.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tmbinstall {

// One entry of a menu table: the line shown and spoken when highlighted, and
// the description shown centred on row 25 and spoken after it. Both are
// empty in the entries that no menu shows.
struct MenuItem {
    std::string_view name;
    std::string_view description;
};

// Menu tables are numbered from 1: entry n is table[n - 1]. A menu shows the
// entries base + 1 to base + count.
using MenuTableView = std::span<const MenuItem>;

// Entries 1 to 8: the main menu; 9 to 11: the profile sub-menu; 12 to 25 empty.
extern const std::array<MenuItem, 25> MenuTable;
// Three windows of 12 drivers: items 1 to 10 drivers or fillers, 11 "OTHER
// DRIVERS" (a filler in the third window), 12 "PREVIOUS MENU".
extern const std::array<MenuItem, 36> DriverTable;
inline constexpr std::uint8_t driverWindowSize = 12;
inline constexpr std::uint8_t driverWindowDepth = 3; // windows that can be open
// The name of the entries that hold no driver.
inline constexpr std::string_view fillerName = "--------";

// The highlight of menu items and of the profile entry: black on light grey.
inline constexpr std::uint8_t highlightAttribute = 0x70;
// Added to a field's attribute while it is edited: blinking.
inline constexpr std::uint8_t blinkBit = 0x80;

// Shows entries base + 1 to base + count of table as a vertical menu (item k
// on row top + (k - 1) * (spacing + 1), centred in width columns from left)
// and returns the item chosen, 1 to count. Escape and every key the menu does
// not know beep; it never returns without a choice.
std::uint8_t ChooseFromMenu(const InstallerState& state, std::uint8_t top, std::uint8_t left,
                            std::uint8_t width, std::uint8_t spacing, std::uint8_t count,
                            std::uint8_t initial, bool showDescriptions, MenuTableView table,
                            std::uint8_t base);

// Driver window base / 12 + 1 (depth 1 to 3) in the menu box, until
// "PREVIOUS MENU"; items 1 to 10 install their driver.
void ShowDriverWindow(InstallerState& state, std::uint8_t base, std::uint8_t depth);

// Answers of AskYesNo.
inline constexpr char answerYes = 'O';
inline constexpr char answerNo = 'N';
// Writes text at (col, row) of the current window in attribute and waits for
// O or N (either case); any other key beeps. Speaks nothing: callers pass the
// text through Say first.
char AskYesNo(int row, int col, const std::string& text, std::uint8_t attribute);

// The field editor: it moves the state's fieldIndex and sets its formDone.
// What a field takes (the mode argument of EditField).
inline constexpr std::uint8_t lettersOnly = 0;
inline constexpr std::uint8_t digitsOnly = 1;
inline constexpr std::uint8_t anyCharacter = 2;
// Edits text in a field of width columns at (col, row) of the current
// window; returns the value when the field is left.
std::string EditField(InstallerState& state, int row, int col, std::uint16_t fieldCount,
                      const std::string& text, std::uint16_t width, char fillChar,
                      std::uint8_t mode, std::uint16_t minLength, std::uint8_t attribute);

// count times: a tone of frequency hertz for onTime ms, then offTime ms of
// silence.
void PlayTone(std::uint16_t frequency, std::uint16_t onTime, std::uint16_t offTime,
              std::uint16_t count);

// The whole text screen: 25 rows of 80 cells (character in the low byte,
// attribute in the high byte), as the screen memory holds them.
using ScreenSave =
    std::array<std::array<std::uint16_t, platform::screenColumns>, platform::screenRows>;
// Segments of the screen memory.
inline constexpr std::uint16_t colourTextSegment = 0xB800;
inline constexpr std::uint16_t monoTextSegment = 0xB000;
inline constexpr std::uint16_t graphicsSegment = 0xA000;
// The segment of the screen memory for a BIOS video mode.
std::uint16_t SegmentOfVideoMode(std::uint8_t mode);
// The segment of the screen memory in the current video mode.
std::uint16_t VideoSegment();
// Copy the cells of the rectangle (row1, col1)-(row2, col2), screen
// coordinates from 1, of the screen memory at segment into buffer and back.
void SaveScreen(ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2, int col2);
void RestoreScreen(const ScreenSave& buffer, std::uint16_t segment, int row1, int col1, int row2,
                   int col2);

// Clears the screen and writes the two title lines, spoken when speech is
// on (a title drawn silent is given Silent(state.speech)).
void ShowTitle(const SpeechState& speech);
// The frame of the work area and its text window (columns 5 to 76, rows 8
// to 20), cleared.
void OpenWorkArea(const InstallerState& state);
// Clears rows 6 to 22 and gives the whole screen back as the text window.
void CloseWorkArea();
// Clears the inside of the menu box; the whole screen is the text window.
void ClearMenuBox();
// The frame of the menu box (rows 6 to 22, columns 30 to 51).
void DrawMenuBox(const InstallerState& state);
// Back to the menu after an action: CloseWorkArea, DrawMenuBox, ClearMenuBox.
void BackToMenu(const InstallerState& state);

} // namespace tmbinstall
