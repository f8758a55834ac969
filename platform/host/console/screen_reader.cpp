/*
 * Speaks typed keys, screen rows and diskette names, and logs each utterance just before the voice
 * call that makes it. A typed key takes two steps that share one stored watch: WatchTypedKey makes
 * it from the screen and the key, and SpeakKeyEcho later sets it against the screen as it is then.
 * Review keys and diskette changes first settle a waiting echo, then cut speech off, then speak,
 * so an old echo cannot follow the new text.
 */
#include "platform/host/console/screen_reader.h"

#include "platform/code_page.h"
#include "platform/host/console/key_echo.h"
#include "platform/host/console/reader_voice.h"
#include "platform/host/console/spoken_row.h"
#include "platform/host/process/run_reset.h"
#include "platform/keyboard.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace platform::host {

namespace {

struct ReaderState {
    KeyEchoWatch watch;
};

ReaderState& Reader() {
    static ReaderState state;
    return state;
}

void Say(std::string_view text) {
    ConsoleLog("reader says " + Cp850ToUtf8(text));
    VoiceText(text);
}

void SayCharacter(std::uint8_t character) {
    ConsoleLog("reader says " + Cp850ToUtf8(std::string(1, static_cast<char>(character))));
    VoiceCharacter(character);
}

void CutOff() {
    ConsoleLog("reader cuts off");
    VoiceCutOff();
}

std::string RowCharacters(const ScreenBuffer& screen, int row) {
    std::string characters;
    for (int column = 0; column < screenColumns; ++column)
        characters += static_cast<char>(CharAt(screen, column, row));
    return characters;
}

// What the diskette is called: its label, or the last name of its folder,
// without the control bytes a host name or a label file may hold (they would
// break the log's line or the terminal's title).
std::string DisketteName(const std::string& root) {
    std::string name;
    time_t modified = 0;
    if (!ReadVolumeLabel(root, name, modified)) {
        // Without a label, "/disks/GAMES/" loses its last slash and gives "GAMES". A root without
        // a slash is taken whole, since npos + 1 is 0, and "/" alone gives an empty name.
        std::string folder = root;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        folder = folder.substr(folder.find_last_of('/') + 1);
        name = Utf8ToCp850(folder).value_or(folder);
    }
    // The cast matters where char is signed: 84h would otherwise compare as -124, below 20h, and
    // accented letters would be erased.
    std::erase_if(name, [](char c) {
        const auto byte = static_cast<std::uint8_t>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return name;
}

} // namespace

void ResetScreenReader() {
    Reader() = ReaderState{};
}

bool ScreenReaderOn() {
    // Decided at the first call and kept for the whole process. A setting other than "on" or "off"
    // counts as none.
    static const bool on = [] {
        const char* setting = std::getenv("TIMBRALE_SCREEN_READER");
        if (setting && std::string_view(setting) == "on")
            return true;
        if (setting && std::string_view(setting) == "off")
            return false;
        return Backend().IsTerminal();
    }();
    return on;
}

void StartScreenReader() {
    if (ScreenReaderOn())
        FindVoice();
}

// A watch not yet spoken is overwritten, so SpeakKeyEcho has to run between two keys or the first
// one's echo is lost.
void WatchTypedKey(const Keystroke& key) {
    if (ScreenReaderOn())
        Reader().watch = WatchKey(Screen(), key);
}

void SpeakKeyEcho() {
    KeyEchoWatch& watch = Reader().watch;
    if (watch.kind == KeyEchoWatch::Kind::none)
        return;
    const std::optional<std::uint8_t> echo = KeyEcho(watch, Screen());
    // Cleared even when there is nothing to say, so that one key is never echoed twice.
    watch.kind = KeyEchoWatch::Kind::none;
    if (echo)
        SayCharacter(*echo);
}

bool ReviewKey(const Keystroke& key) {
    if (key.character != 0 || !key.hasScanCode || !ScreenReaderOn())
        return false;
    if (key.scanCode != scan::f11 && key.scanCode != scan::shiftF11 &&
        key.scanCode != scan::ctrlF11)
        return false;
    SpeakKeyEcho();
    CutOff();
    const ScreenBuffer& screen = Screen();
    // Ctrl+F11 matches neither branch: the cut-off above is all it does. Rows without text are
    // passed over in silence.
    if (key.scanCode == scan::f11) {
        if (std::string text = SpokenText(RowCharacters(screen, screen.y)); !text.empty())
            Say(text);
    } else if (key.scanCode == scan::shiftF11) {
        for (int row = 0; row < screenRows; ++row)
            if (std::string text = SpokenText(RowCharacters(screen, row)); !text.empty())
                Say(text);
    }
    return true;
}

// Two changes are said one by one but shown as one title, such as "A: GAMES, B: WORK".
void SayDiskettes(const std::vector<DisketteChange>& changes) {
    if (!ScreenReaderOn() || changes.empty())
        return;
    SpeakKeyEcho();
    CutOff();
    std::string notice;
    for (const DisketteChange& change : changes) {
        const std::string words = std::string(1, change.drive) + ": " + DisketteName(change.root);
        Say(words);
        notice += (notice.empty() ? "" : ", ") + words;
    }
    Backend().Notice(notice);
}

} // namespace platform::host
