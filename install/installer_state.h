// The installation settings of one run, shared by all the installer's
// actions: where the product comes from, where it goes, how the run is
// driven, and the screen's normal attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tmbinstall {

// installMode: the main menu, or the unattended installation.
inline constexpr std::uint8_t interactiveMode = 1;
inline constexpr std::uint8_t unattendedMode = 2;

// The letter of the diskette drive the installer was started from ('A' or
// 'B'); every source path is this letter, ":" and a diskette path.
extern char sourceDrive;
// Target directories, kept without a trailing backslash.
extern std::string batchDir; // the start-up batch files; "c:" at start
extern std::string utilDir;  // the desk utilities; "c:\tmbutil" at start
extern std::string mainDir;  // the product; "c:\timbrale" at start
extern std::uint8_t installMode;
// The main menu's highlighted item between two actions.
extern std::uint16_t mainMenuItem;
// The card initialisation program of the last driver installed, or empty.
extern std::string extraProgram;
// The console's text attribute when the installer started: every text and
// frame of the installer is drawn in it.
extern std::uint8_t normalAttribute;

// sourceDrive, ":" and a path of the diskette ("\annexe").
std::string SourcePath(std::string_view diskettePath);

} // namespace tmbinstall
