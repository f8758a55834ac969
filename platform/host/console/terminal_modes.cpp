/*
 * Switches the terminal between its saved modes and raw ones, for the backend and for signal
 * handling alike, through one shared state. SaveTerminalModes has to come first, since both the
 * raw and the restored modes are made from what it saved. Stop and continue only change modes and
 * set flags; the drawing side takes the flags later and redraws.
 */
#include "platform/host/console/terminal_modes.h"

#include "platform/host/console/console_backend.h"
#include "platform/host/console/terminal_sequences.h"
#include "platform/write_all.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform::host {

namespace {

// What the signal handlers need, kept where they can reach it without locks.
struct EmergencyState {
    termios saved{};
    std::atomic<bool> active{false};
    char leave[96] = {};
    std::atomic<int> leaveLength{0};
    std::atomic<bool> continued{false};
    std::atomic<bool> stopped{false}; // the terminal was given back for Ctrl+Z
    std::atomic<bool> resized{false};
};

EmergencyState emergency;

void SetRawMode() {
    termios raw = emergency.saved;
    // Without ICRNL, Enter arrives as 0Dh and stays distinct from Ctrl+J, 0Ah.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(0, TCSADRAIN, &raw);
}

} // namespace

bool SaveTerminalModes() {
    return ::tcgetattr(0, &emergency.saved) == 0;
}

void EnterRawMode() {
    SetRawMode();
    emergency.active = true;
}

void LeaveRawMode() {
    ::tcsetattr(0, TCSADRAIN, &emergency.saved);
    emergency.active = false;
}

bool RawModeActive() {
    return emergency.active;
}

void SetLeaveSequence(std::string_view leave) {
    // The length is zero during the copy, so a handler that comes in between sends nothing instead
    // of a mixed sequence.
    emergency.leaveLength = 0;
    std::size_t size = std::min(leave.size(), sizeof emergency.leave);
    std::memcpy(emergency.leave, leave.data(), size);
    emergency.leaveLength = static_cast<int>(size);
}

bool TakeContinued() {
    // Read and cleared in one step, so a signal arriving in between is not lost.
    return emergency.continued.exchange(false);
}

bool TakeResized() {
    return emergency.resized.exchange(false);
}

bool RedrawWaiting() {
    return emergency.continued || emergency.resized;
}

TerminalSize ReadTerminalSize() {
    winsize size{};
    if (::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        return {size.ws_row, size.ws_col};
    return {};
}

void TerminalEmergencyRestore() {
    // The exchange lets the restore run once: at exit after LeaveRawMode it finds the flag false
    // and does nothing.
    if (!emergency.active.exchange(false))
        return;
    int length = emergency.leaveLength;
    WriteAll(1, std::string_view(emergency.leave, static_cast<std::size_t>(length)));
    ::tcsetattr(0, TCSADRAIN, &emergency.saved);
}

void TerminalStop() {
    if (emergency.active) {
        TerminalEmergencyRestore();
        emergency.stopped = true;
    }
}

void TerminalContinue() {
    // Set only when the stop found raw mode active, so continuing while a child program has the
    // terminal leaves its modes alone.
    if (!emergency.stopped.exchange(false))
        return;
    SetRawMode();
    WriteAll(1, sequence::autowrapOff);
    emergency.active = true;
    emergency.continued = true;
}

void NoteTerminalResized() {
    emergency.resized = true;
}

} // namespace platform::host
