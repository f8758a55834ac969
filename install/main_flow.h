// The installer's run: the start checks, the main menu or the unattended
// installation, the directory settings and the main program's copy.
#pragma once

#include "install/installer_state.h"

#include <cstdint>
#include <string>

namespace tmbinstall {

// The program's main block.
void RunInstaller();
// The source drive letter when started from the root of drive A or B, else
// 0 after its message.
char CheckStartDirectory(const SpeechState& speech);
// The main menu until EXIT.
void RunInteractive(InstallerState& state);
// The unattended installation of the driver ParamStr(1) with the option
// ParamStr(2).
void RunAutomatic(InstallerState& state);
// CUSTOMISE: the three directories of the state edited, changed in place.
void Customise(InstallerState& state);
// TIMBRALE: the main program, its data, the standard profile and the manual.
void InstallMainProgram(const InstallerState& state);

// Keystrokes as the BIOS keyboard buffer holds them: scan code in the high
// byte, character in the low byte.
std::uint16_t Keystroke(std::uint8_t scanCode, std::uint8_t character);
// The keystroke of function key n (1 to 10; n x 100h + 3A00h).
std::uint16_t FunctionKey(std::uint8_t n);
// Places a keystroke at the end of the keyboard buffer: the next key read
// takes it.
void PushKey(std::uint16_t code);

} // namespace tmbinstall
