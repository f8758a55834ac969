// The PC keyboard, as the BIOS and DOS give it.
#pragma once

#include <cstdint>

namespace platform {

// Reads one key code: an ordinary key gives its character; an extended key
// gives 00h, and the next call gives its scan code. Waits for a key.
std::uint8_t ReadKey();
// True while a key is waiting (ReadKey would not wait).
bool KeyPressed();
// Waits until a key is waiting, without taking it: the next ReadKey gives
// it. Headless, the screen is logged as before a key read; past the end of
// the input it ends the program as ReadKey does.
void WaitForKey();
// Places a keystroke at the end of the 15-key buffer that the next ReadKey
// calls take first (character 0 makes an extended key). False when full.
bool PushKeystroke(std::uint8_t scanCode, std::uint8_t character);

// PC scan codes of the extended keys the programs use.
namespace scan {
inline constexpr std::uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40,
                              f7 = 0x41, f8 = 0x42, f9 = 0x43, f10 = 0x44;
inline constexpr std::uint8_t home = 0x47, up = 0x48, pageUp = 0x49, left = 0x4B, right = 0x4D,
                              end = 0x4F, down = 0x50, pageDown = 0x51, insert = 0x52, del = 0x53;
// F12 changes the diskette (a key the programs never receive); F11, with
// Shift and Ctrl, are the screen reader's review keys while it is on.
inline constexpr std::uint8_t f11 = 0x85, f12 = 0x86, shiftF11 = 0x87, ctrlF11 = 0x89;
} // namespace scan

// Codes of the ordinary keys the programs look for; 00h comes first in an
// extended key.
namespace ascii {
inline constexpr std::uint8_t extended = 0x00, backspace = 0x08, tab = 0x09, carriageReturn = 0x0D,
                              ctrlY = 0x19, escape = 0x1B, space = 0x20;
} // namespace ascii
// Scan codes that go with the Return key and with the shifted function keys.
namespace scan {
inline constexpr std::uint8_t returnKey = 0x1C;
inline constexpr std::uint8_t shiftF1 = 0x54, ctrlF10 = 0x67;
} // namespace scan

} // namespace platform
