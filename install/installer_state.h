// The installation settings of one run, shared by all the installer's
// actions: where the product comes from, where it goes, how the run is
// driven, and the screen's normal attribute. The program's main block owns
// the one record of a run and hands it to the procedures that use it.
#pragma once

#include "common/speech.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tmbinstall {

// installMode: the main menu, or the unattended installation.
inline constexpr std::uint8_t interactiveMode = 1;
inline constexpr std::uint8_t unattendedMode = 2;

struct InstallerState {
    // The letter of the diskette drive the installer was started from ('A'
    // or 'B'); every source path is this letter, ":" and a diskette path.
    char sourceDrive = 'A';
    // Target directories, kept without a trailing backslash.
    std::string batchDir = "c:";          // the start-up batch files
    std::string utilDir = "c:\\tmbutil";  // the desk utilities
    std::string mainDir = "c:\\timbrale"; // the product
    std::uint8_t installMode = interactiveMode;
    // The main menu's highlighted item between two actions.
    std::uint16_t mainMenuItem = 1;
    // The card initialisation program of the last driver installed, or empty.
    std::string extraProgram;
    // The console's text attribute when the installer started: every text
    // and frame of the installer is drawn in it.
    std::uint8_t normalAttribute = 0x07;
    // The field editor's: the form field moved to when a field is left with
    // a movement key or Return, and whether a field was left in a way that
    // ends the whole form.
    std::uint16_t fieldIndex = 0;
    bool formDone = false;
    // The speech driver found at start; every message of the run is spoken
    // through it.
    SpeechState speech;
};

// sourceDrive, ":" and a path of the diskette ("\annexe").
std::string SourcePath(const InstallerState& state, std::string_view diskettePath);

} // namespace tmbinstall
