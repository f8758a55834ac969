// The key-name table and the names of macro keys.
#include "profile/key_names.h"

#include "profile/profile_offsets.h"

// Gives stored macro keystrokes their key codes, and key codes their names. MacroKeys asks
// MacroKeyCount how many keystrokes are in use, then reads each through MacroKey, which joins its
// two bytes with KeystrokeCode. KeyName takes such a code to an index built from this table at the
// first look-up, and falls back on a table of single characters. The views it returns point into
// static data, so they stay valid for the run.
const std::array<KeyNameEntry, keyNameCount> KeyNameTable = {{
    // Function keys, plain, shifted, with Control, with Alt.
    {"$3b00", "f1"},
    {"$3c00", "f2"},
    {"$3d00", "f3"},
    {"$3e00", "f4"},
    {"$3f00", "f5"},
    {"$4000", "f6"},
    {"$4100", "f7"},
    {"$4200", "f8"},
    {"$4300", "f9"},
    {"$4400", "f10"},
    {"$8500", "f11"},
    {"$8600", "f12"},
    {"$5400", "shift-f1"},
    {"$5500", "shift-f2"},
    {"$5600", "shift-f3"},
    {"$5700", "shift-f4"},
    {"$5800", "shift-f5"},
    {"$5900", "shift-f6"},
    {"$5a00", "shift-f7"},
    {"$5b00", "shift-f8"},
    {"$5c00", "shift-f9"},
    {"$5d00", "shift-f10"},
    {"$8700", "shift-f11"},
    {"$8800", "shift-f12"},
    {"$5e00", "ctrl-f1"},
    {"$5f00", "ctrl-f2"},
    {"$6000", "ctrl-f3"},
    {"$6100", "ctrl-f4"},
    {"$6200", "ctrl-f5"},
    {"$6300", "ctrl-f6"},
    {"$6400", "ctrl-f7"},
    {"$6500", "ctrl-f8"},
    {"$6600", "ctrl-f9"},
    {"$6700", "ctrl-f10"},
    {"$8900", "ctrl-f11"},
    {"$8a00", "ctrl-f12"},
    {"$6800", "alt-f1"},
    {"$6900", "alt-f2"},
    {"$6a00", "alt-f3"},
    {"$6b00", "alt-f4"},
    {"$6c00", "alt-f5"},
    {"$6d00", "alt-f6"},
    {"$6e00", "alt-f7"},
    {"$6f00", "alt-f8"},
    {"$7000", "alt-f9"},
    {"$7100", "alt-f10"},
    {"$8b00", "alt-f11"},
    {"$8c00", "alt-f12"},
    // Cursor keys, plain, with Control, with Alt.
    {"$4800", "uar"},
    {"$4b00", "lar"},
    {"$5000", "dar"},
    {"$4d00", "rar"},
    {"$4700", "home"},
    {"$4f00", "end"},
    {"$4900", "pgup"},
    {"$5100", "pgdn"},
    {"$8d00", "ctrl-uar"},
    {"$7300", "ctrl-lar"},
    {"$9100", "ctrl-dar"},
    {"$7400", "ctrl-rar"},
    {"$7700", "ctrl-home"},
    {"$7500", "ctrl-end"},
    {"$8400", "ctrl-pgup"},
    {"$7600", "ctrl-pgdn"},
    {"$9800", "alt-uar"},
    {"$9b00", "alt-lar"},
    {"$a000", "alt-dar"},
    {"$9d00", "alt-rar"},
    {"$9700", "alt-home"},
    {"$9f00", "alt-end"},
    {"$9900", "alt-pgup"},
    {"$a100", "alt-pgdn"},
    // Editing keys; Enter twice, main and keypad.
    {"$011b", "esc"},
    {"$0f09", "tab"},
    {"$0e08", "bksp"},
    {"$1c0d", "cr"},
    {"$e00d", "cr"},
    {"$5300", "del"},
    {"$5200", "ins"},
    {"$9400", "ctrl-tab"},
    {"$0e7f", "ctrl-bksp"},
    {"$1c0a", "ctrl-rc"},
    {"$e00a", "ctrl-rc"},
    {"$9300", "ctrl-del"},
    {"$9200", "ctrl-ins"},
    {"$0100", "alt-esc"},
    {"$a500", "alt-tab"},
    {"$0e00", "alt-bksp"},
    {"$1c00", "alt-rc"},
    {"$a600", "alt-rc"},
    {"$a300", "alt-del"},
    {"$a200", "alt-ins"},
}};

namespace {

// The number written in a table code: "$" and hexadecimal digits.
constexpr std::uint16_t CodeValue(std::string_view text) {
    std::uint16_t value = 0;
    // Skips the "$". An empty code would make substr throw, so every one of the keyNameCount
    // entries must be filled in.
    for (char c : text.substr(1)) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // "$3b00" goes 3, 59, 944, 15104, which is 3B00h.
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

// Marks a code without an entry. Indexes are kept in one byte, so the table must stay shorter than
// this value.
constexpr std::uint8_t noEntry = 0xFF;
static_assert(keyNameCount < noEntry);

// For each of the 65536 key codes, the index of the first table entry with
// that code, or noEntry; made once, on the first look-up.
using KeyIndex = std::array<std::uint8_t, 0x10000>;

const KeyIndex& KeyIndexTable() {
    static const KeyIndex index = [] {
        KeyIndex made;
        made.fill(noEntry);
        // Runs from the last entry to the first, so that where two entries share a code the
        // earlier one is written last and wins.
        for (std::size_t i = keyNameCount; i-- > 0;)
            made[CodeValue(KeyNameTable[i].code)] = static_cast<std::uint8_t>(i);
        return made;
    }();
    return index;
}

// The 256 one-character names, each the character whose code it is.
constexpr std::array<char, 256> Characters() {
    std::array<char, 256> characters{};
    for (std::size_t c = 0; c < characters.size(); ++c)
        characters[c] = static_cast<char>(c);
    return characters;
}
// Kept in static storage because KeyName returns views into it.
constexpr std::array<char, 256> characterNames = Characters();

} // namespace

std::string_view KeyName(std::uint16_t code) {
    const std::uint8_t entry = KeyIndexTable()[code];
    if (entry != noEntry)
        return KeyNameTable[entry].name;
    // The length is given because the characters have no NUL between them; code 0 gives a name of
    // one NUL character, not an empty one.
    return {&characterNames[code & 0xFF], 1};
}

std::uint16_t KeystrokeCode(std::uint8_t scanCode, std::uint8_t charCode) {
    // With scan code 48h, E0h and 0 both give 4800h, the table's "uar".
    if (charCode == 0xE0)
        charCode = 0;
    return static_cast<std::uint16_t>(scanCode * 256 + charCode);
}

std::uint16_t MacroKey(const ProfileRecord& record, int macro, int keystroke) {
    // Keystroke 3 of macro 2 lies at 2 + 32 + 4 = 38, its character at 39. Neither number is
    // checked here, so callers must keep to the ranges.
    const std::size_t at = profile::MacroKeystrokeOffset(macro, keystroke);
    return KeystrokeCode(record.bytes[at], record.bytes[at + 1]);
}

std::size_t MacroKeyCount(const ProfileRecord& record, int macro) {
    int k = 1;
    // The bound is tested first: a keystroke 17 would be read from the next macro's bytes, or from
    // the toggles at 962 after macro 30.
    while (k <= profile::macroKeystrokes && MacroKey(record, macro, k) != 0)
        ++k;
    // k stops one past the last key in use, so an empty macro gives 0.
    return static_cast<std::size_t>(k - 1);
}

std::vector<std::uint16_t> MacroKeys(const ProfileRecord& record, int macro) {
    const std::size_t count = MacroKeyCount(record, macro);
    std::vector<std::uint16_t> keys;
    for (std::size_t k = 1; k <= count; ++k)
        keys.push_back(MacroKey(record, macro, static_cast<int>(k)));
    return keys;
}
