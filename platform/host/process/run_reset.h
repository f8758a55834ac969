// What each room of the platform keeps between calls, put back as it is in a
// fresh process. Each is defined beside the state it puts back;
// ResetForNextRun calls them all, in this order, after a run has unwound.
#pragma once

namespace platform::host {

// Files: every file still open written back and closed (the disk cache then
// holds none), no close error kept.
void CloseEveryFile();
// Drives: no drive in memory, the drive setting read again at the next use.
void ResetDriveMap();
// Console: a blank screen with the whole window and the cursor home, the
// backend made again at the next use (the headless input read anew), no
// console log open, nothing finished.
void ResetConsole();
// Keyboard: the buffer the program stuffs and a pending scan code emptied.
void ResetKeyboard();
// Screen reader: no key watched for its echo.
void ResetScreenReader();
// Speaker: silent.
void ResetSpeaker();
// Interrupt vectors: no test handler, no connection to a resident program.
void ResetVectors();
// Heap: the budget read again, nothing counted.
void ResetHeap();
// Program: no arguments, no error report under way.
void ResetProgram();
void ResetRunError();

} // namespace platform::host
