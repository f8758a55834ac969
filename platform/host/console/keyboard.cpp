// ReadKey and KeyPressed over the console's backend, with the 15-key buffer
// that PushKeystroke fills (the BIOS keyboard buffer the installer stuffs).
// The console keeps F12 and the screen reader's review keys for itself, and
// shows the screen reader each key typed that a program gets.
#include "platform/keyboard.h"

#include "platform/host/console/console_backend.h"
#include "platform/host/console/screen_reader.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/process/run_reset.h"

#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

namespace platform::host {

namespace {

constexpr std::size_t keyBufferSize = 15;

// A key in the buffer: typed on the keyboard (taken ahead by KeyPressed or
// WaitForKey) or placed there by the program.
struct BufferedKey {
    Keystroke key;
    bool typed = false;
};

struct KeyboardState {
    std::deque<BufferedKey> pushed;
    std::optional<std::uint8_t> pendingScanCode; // second half of an extended key
};

KeyboardState& Keyboard() {
    static KeyboardState state;
    return state;
}

void LogKey(const Keystroke& key) {
    char line[16];
    if (key.character == 0 && key.hasScanCode)
        std::snprintf(line, sizeof line, "key 00 %02X", key.scanCode);
    else
        std::snprintf(line, sizeof line, "key %02X", key.character);
    ConsoleLog(line);
}

// F12, which the BIOS keyboard call of the programs never returns, changes
// the diskettes of the drives that hold several; the log records each change.
bool DisketteKey(const Keystroke& key) {
    if (key.character != 0 || !key.hasScanCode || key.scanCode != scan::f12)
        return false;
    const std::vector<DisketteChange> changes = ChangeDiskettes();
    for (const DisketteChange& change : changes)
        ConsoleLog(std::string("diskette ") + change.drive + ": " + change.root);
    SayDiskettes(changes);
    return true;
}

// The keys the console keeps for itself: the diskette key and the review keys.
bool ConsoleKey(const Keystroke& key) {
    return DisketteKey(key) || ReviewKey(key);
}

} // namespace

void ResetKeyboard() {
    Keyboard() = KeyboardState{};
}

} // namespace platform::host

namespace platform {

std::uint8_t ReadKey() {
    host::KeyboardState& keyboard = host::Keyboard();
    if (keyboard.pendingScanCode) {
        std::uint8_t scanCode = *keyboard.pendingScanCode;
        keyboard.pendingScanCode.reset();
        return scanCode;
    }
    host::SpeakKeyEcho();
    host::ConsoleBackend& backend = host::Backend();
    backend.Flush(host::Screen());
    host::LogScreen();
    host::Keystroke key;
    bool typed = true;
    do {
        if (!keyboard.pushed.empty()) {
            key = keyboard.pushed.front().key;
            typed = keyboard.pushed.front().typed;
            keyboard.pushed.pop_front();
        } else if (auto read = backend.ReadKeystroke()) {
            key = *read;
            typed = true;
        } else {
            // The keys have run out (headless input at its end, or the
            // terminal gone): a DOS program reading on past the end of its
            // input gets the run time's "Disk read error", and so does this
            // one, so that a run with too few keys ends instead of waiting
            // for ever.
            host::RunErrorDetail(rtDiskReadError, "no more keys on standard input");
        }
    } while (host::ConsoleKey(key));
    host::LogKey(key);
    if (typed)
        host::WatchTypedKey(key);
    if (key.character == 0 && key.hasScanCode)
        keyboard.pendingScanCode = key.scanCode;
    return key.character;
}

bool KeyPressed() {
    host::KeyboardState& keyboard = host::Keyboard();
    if (keyboard.pendingScanCode)
        return true;
    host::SpeakKeyEcho();
    if (!keyboard.pushed.empty())
        return true;
    host::ConsoleBackend& backend = host::Backend();
    backend.Flush(host::Screen());
    // F12 and the review keys act here too, and are no keys for the program.
    while (backend.KeyWaiting()) {
        std::optional<host::Keystroke> read = backend.ReadKeystroke();
        if (!read)
            return true; // the end of the keys: ReadKey reports it
        if (!host::ConsoleKey(*read)) {
            keyboard.pushed.push_front({*read, true});
            return true;
        }
    }
    return false;
}

void WaitForKey() {
    host::KeyboardState& keyboard = host::Keyboard();
    if (keyboard.pendingScanCode)
        return;
    host::SpeakKeyEcho();
    if (!keyboard.pushed.empty())
        return;
    host::ConsoleBackend& backend = host::Backend();
    backend.Flush(host::Screen());
    host::LogScreen();
    // The key is taken from the device and kept in front of the buffer, where
    // the next ReadKey finds it first; F12 and the review keys act and are
    // waited past.
    for (;;) {
        std::optional<host::Keystroke> read = backend.ReadKeystroke();
        if (!read)
            host::RunErrorDetail(rtDiskReadError, "no more keys on standard input");
        if (!host::ConsoleKey(*read)) {
            keyboard.pushed.push_front({*read, true});
            return;
        }
    }
}

bool PushKeystroke(std::uint8_t scanCode, std::uint8_t character) {
    host::KeyboardState& keyboard = host::Keyboard();
    if (keyboard.pushed.size() >= host::keyBufferSize)
        return false;
    keyboard.pushed.push_back({{scanCode, character, true}, false});
    return true;
}

} // namespace platform
