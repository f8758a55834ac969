// Inside the console: the screen buffer, the device that shows it (a host
// terminal, or nothing when the program runs headless) and the console log.
#pragma once

#include "platform/dos_error.h"
#include "platform/host/console/screen_buffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::host {

// A key as the BIOS gives it. An extended key has character 0; hasScanCode
// is false only for a 00h byte that ended the headless input.
struct Keystroke {
    std::uint8_t scanCode = 0;
    std::uint8_t character = 0;
    bool hasScanCode = true;
};

class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;
    virtual bool IsTerminal() const = 0;
    // Shows what has changed in the buffer (and takes its scroll records).
    virtual void Flush(ScreenBuffer& screen) = 0;
    virtual void Bell() = 0;
    // A short notice of the console's own (CP850) where the terminal shows
    // one without touching the screen: its window's title. Headless, none.
    virtual void Notice(std::string_view text) = 0;
    // Waits for a key; nullopt when the input has ended.
    virtual std::optional<Keystroke> ReadKeystroke() = 0;
    virtual bool KeyWaiting() = 0;
    // The program ends: the final screen, the terminal given back. False when
    // the screen could not be written.
    virtual bool Finish(ScreenBuffer& screen) = 0;
    // The terminal is lent to a child program, then taken back and redrawn.
    virtual void Suspend(ScreenBuffer& screen) = 0;
    virtual void Resume(ScreenBuffer& screen) = 0;
};

std::unique_ptr<ConsoleBackend> MakeHeadlessBackend();
// Null when standard input or output is no terminal.
std::unique_ptr<ConsoleBackend> MakeTerminalBackend();

// The console of this process, started on first use.
ScreenBuffer& Screen();
ConsoleBackend& Backend();
// Starts the console now (RunProgram calls it before the program's body).
void StartConsole();
// Ends the console once: logs the final screen, then the backend finishes.
// False when the screen could not be written (standard output full, closed or
// failing), at this call and every later one.
bool FinishConsole();

// TIMBRALE_CONSOLE_LOG: one line appended (a line end is added).
void ConsoleLog(std::string_view line);
// Logs "screen" and the 25 rows.
void LogScreen();

// Ends the process with the exit code after the console has finished; a
// screen that could not be written ends it with the error report 101.
[[noreturn]] void EndProgram(int exitCode);
// The run time's error report with a detail added to the description.
[[noreturn]] void RunErrorDetail(DosError code, std::string_view detail);

// Gives the terminal back to the shell (SIGTSTP) or ends with a signal: only
// async-signal-safe calls. Set by the terminal backend.
void TerminalEmergencyRestore();
void TerminalStop();
void TerminalContinue();
void NoteTerminalResized();
// Installs the signal handlers for a terminal session.
void InstallTerminalSignals();

// For a child program run in the console's place.
void SuspendConsole();
void ResumeConsole();

} // namespace platform::host
