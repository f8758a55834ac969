// The part of a screen reader that the console gives every program, through
// the resident speech driver: typed keys spoken back as the screen shows them
// (key_echo.h), the review keys, and the diskette the diskette key puts in.
//
// On by default on a terminal, off headless; TIMBRALE_SCREEN_READER=on|off
// decides in either mode. While it is on, each thing it says is also logged
// ("reader says TEXT", "reader cuts off"). The programs' own speech is
// theirs: nothing here changes it.
#pragma once

#include "platform/host/console/console_backend.h"
#include "platform/host/files/drive_map.h"

#include <vector>

namespace platform::host {

bool ScreenReaderOn();
// At the console's start: the speech driver is looked for while the screen
// reader is on, before the first key wants it.
void StartScreenReader();

// A key typed on the keyboard, just given to the program: what it then shows
// of it is spoken at the next SpeakKeyEcho.
void WatchTypedKey(const Keystroke& key);
// Says what the key watched typed or removed, once the program has answered
// it: before the next key is looked for, before the console lends the
// terminal or ends.
void SpeakKeyEcho();

// The review keys, never given to a program while the screen reader is on:
// F11 says the cursor's row, Shift+F11 every row with text from the top,
// Ctrl+F11 cuts speech off. True when the key was one of them.
bool ReviewKey(const Keystroke& key);

// Says the diskette now in each drive changed: its label, else its folder's
// name ("A: TIMBRALE #2"), and shows it in the terminal's title.
void SayDiskettes(const std::vector<DisketteChange>& changes);

} // namespace platform::host
