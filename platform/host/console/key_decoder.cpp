#include "platform/host/console/key_decoder.h"

#include "platform/code_page.h"
#include "platform/keyboard.h"

#include <array>
#include <optional>

namespace platform::host {

namespace {

using Status = DecodedKey::Status;

// The PC keys a terminal sequence can stand for.
enum class Named {
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
};

// Scan codes: plain (the keyboard's own), Shift, Ctrl, Alt.
struct ScanRow {
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ScanRow, 22> scanTable = {{
    {scan::f1, 0x54, 0x5E, 0x68},
    {scan::f2, 0x55, 0x5F, 0x69},
    {scan::f3, 0x56, 0x60, 0x6A},
    {scan::f4, 0x57, 0x61, 0x6B},
    {scan::f5, 0x58, 0x62, 0x6C},
    {scan::f6, 0x59, 0x63, 0x6D},
    {scan::f7, 0x5A, 0x64, 0x6E},
    {scan::f8, 0x5B, 0x65, 0x6F},
    {scan::f9, 0x5C, 0x66, 0x70},
    {scan::f10, 0x5D, 0x67, 0x71},
    {scan::f11, 0x87, 0x89, 0x8B},
    {scan::f12, 0x88, 0x8A, 0x8C},
    {scan::up, scan::up, 0x8D, 0x98},
    {scan::down, scan::down, 0x91, 0xA0},
    {scan::left, scan::left, 0x73, 0x9B},
    {scan::right, scan::right, 0x74, 0x9D},
    {scan::home, scan::home, 0x77, 0x97},
    {scan::end, scan::end, 0x75, 0x9F},
    {scan::pageUp, scan::pageUp, 0x84, 0x99},
    {scan::pageDown, scan::pageDown, 0x76, 0xA1},
    {scan::insert, scan::insert, 0x92, 0xA2},
    {scan::del, scan::del, 0x93, 0xA3},
}};

// Alt with a letter or a digit.
constexpr std::array<std::uint8_t, 26> altLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t altDigitScan(std::uint8_t digit) {
    return digit == '0' ? 0x81 : static_cast<std::uint8_t>(0x78 + digit - '1');
}

constexpr int shiftBit = 1, altBit = 2, ctrlBit = 4, metaBit = 8;

DecodedKey Key(std::size_t length, std::uint8_t character) {
    return {Status::key, length, character, 0};
}

DecodedKey Extended(std::size_t length, std::uint8_t scanCode) {
    return {Status::key, length, 0, scanCode};
}

DecodedKey Ignored(std::size_t length) {
    return {Status::ignored, length, 0, 0};
}

DecodedKey NeedMore() {
    return {Status::needMore, 0, 0, 0};
}

// xterm's modifier parameter m is 1 + the bits of Shift, Alt, Ctrl, Meta.
int ModifierBits(int parameter) {
    return parameter > 1 ? parameter - 1 : 0;
}

DecodedKey NamedKey(std::size_t length, Named key, int bits) {
    const ScanRow& row = scanTable[static_cast<std::size_t>(key)];
    if (bits & (altBit | metaBit))
        return Extended(length, row.alt);
    if (bits & ctrlBit)
        return Extended(length, row.ctrl);
    if (bits & shiftBit)
        return Extended(length, row.shift);
    return Extended(length, row.plain);
}

// The key of a final letter after CSI or SS3: cursor keys, Home, End, F1-F4.
std::optional<Named> LetterKey(std::uint8_t final) {
    switch (final) {
    case 'A':
        return Named::up;
    case 'B':
        return Named::down;
    case 'C':
        return Named::right;
    case 'D':
        return Named::left;
    case 'H':
        return Named::home;
    case 'F':
        return Named::end;
    case 'P':
        return Named::f1;
    case 'Q':
        return Named::f2;
    case 'R':
        return Named::f3;
    case 'S':
        return Named::f4;
    default:
        return std::nullopt;
    }
}

// The key of CSI n ~ (and rxvt's n ^, n $, n @).
std::optional<Named> NumberKey(int number, KeyDialect dialect, int& bits) {
    switch (number) {
    case 1:
    case 7:
        return Named::home;
    case 2:
        return Named::insert;
    case 3:
        return Named::del;
    case 4:
    case 8:
        return Named::end;
    case 5:
        return Named::pageUp;
    case 6:
        return Named::pageDown;
    case 11:
        return Named::f1;
    case 12:
        return Named::f2;
    case 13:
        return Named::f3;
    case 14:
        return Named::f4;
    case 15:
        return Named::f5;
    case 17:
        return Named::f6;
    case 18:
        return Named::f7;
    case 19:
        return Named::f8;
    case 20:
        return Named::f9;
    case 21:
        return Named::f10;
    case 23:
        return Named::f11;
    case 24:
        return Named::f12;
    default:
        break;
    }
    // F13-F20: the shifted function keys. The Linux console makes Shift+F1
    // its F13; rxvt and the VT220 make Shift+F1 F11, so F13 is Shift+F3.
    static constexpr std::array<int, 8> high = {25, 26, 28, 29, 31, 32, 33, 34};
    for (std::size_t i = 0; i < high.size(); ++i)
        if (number == high[i]) {
            bits |= shiftBit;
            std::size_t f = dialect == KeyDialect::linuxConsole ? i : i + 2;
            return static_cast<Named>(f);
        }
    return std::nullopt;
}

DecodedKey EscapeAlone() {
    return Key(1, 0x1B);
}

// A sequence not yet complete: more bytes may finish it; when no more are
// coming it is dropped whole, never taken for Esc and stray characters.
DecodedKey Unfinished(std::span<const std::uint8_t> bytes, bool final) {
    return final ? Ignored(bytes.size()) : NeedMore();
}

// rxvt's Shift+arrows (CSI a..d) and Ctrl+arrows (SS3 a..d).
std::optional<Named> RxvtArrow(std::uint8_t final) {
    switch (final) {
    case 'a':
        return Named::up;
    case 'b':
        return Named::down;
    case 'c':
        return Named::right;
    case 'd':
        return Named::left;
    default:
        return std::nullopt;
    }
}

// ESC [ ... : parameters, intermediates, a final byte. rxvt ends the
// shifted editing and function keys with "$" (an intermediate byte by the
// standard): nothing else sends it as a key, so it ends a sequence without
// a private mark. extraBits: Alt held, when an ESC came before the sequence.
// The Linux console's F1-F5: ESC [ [ A..E.
DecodedKey DecodeLinuxFunctionKey(std::span<const std::uint8_t> bytes, bool final, int extraBits) {
    if (bytes.size() < 4)
        return Unfinished(bytes, final);
    if (bytes[3] >= 'A' && bytes[3] <= 'E')
        return NamedKey(4, static_cast<Named>(bytes[3] - 'A'), extraBits);
    return Ignored(4);
}

// A CSI sequence read as far as its bytes go: its numbers and where its final
// byte stands.
struct CsiParts {
    std::array<int, 4> parameters{};
    std::size_t count = 0;    // numbers given
    bool privateMark = false; // a private or intermediate byte: no key sends one
    std::size_t end = 0;      // the final byte's index; the size when it has not come
};

CsiParts ScanCsi(std::span<const std::uint8_t> bytes) {
    CsiParts parts;
    bool digits = false;
    std::size_t i = 2;
    for (; i < bytes.size(); ++i) {
        std::uint8_t b = bytes[i];
        if (b >= '0' && b <= '9') {
            if (parts.count < parts.parameters.size() && parts.parameters[parts.count] < 10000)
                parts.parameters[parts.count] = parts.parameters[parts.count] * 10 + (b - '0');
            digits = true;
        } else if (b == ';' || b == ':') {
            ++parts.count;
            digits = false;
        } else if (b >= 0x3C && b <= 0x3F) {
            parts.privateMark = true; // <, =, >, ?: mouse reports and the like
        } else if (b == '$' && !parts.privateMark) {
            break; // rxvt's Shift ending
        } else if (b >= 0x20 && b <= 0x2F) {
            parts.privateMark = true; // intermediates: nothing a key sends
        } else {
            break;
        }
    }
    if (digits || parts.count > 0)
        ++parts.count;
    parts.end = i;
    return parts;
}

// The modifiers an rxvt ending adds to a numbered key (~ none); nothing for
// a final byte that ends no numbered key.
std::optional<int> EndingBits(std::uint8_t last) {
    switch (last) {
    case '~':
        return 0;
    case '^':
        return ctrlBit;
    case '$':
        return shiftBit;
    case '@':
        return ctrlBit | shiftBit;
    default:
        return std::nullopt;
    }
}

// The key a whole CSI sequence of length bytes, ended by last, stands for.
DecodedKey CsiKey(const CsiParts& parts, std::uint8_t last, std::size_t length, KeyDialect dialect,
                  int extraBits) {
    const std::size_t count = parts.count;
    int first = count >= 1 ? parts.parameters[0] : 0;
    int bits = (count >= 2 ? ModifierBits(parts.parameters[1]) : 0) | extraBits;

    if (last == 'Z' && count == 0)
        return Extended(length, 0x0F); // Shift+Tab
    // A late cursor position report (CSI row ; column R) is no F3: a
    // modified F3 is CSI 1 ; m R with m of 2 or more.
    if (last == 'R' && count >= 2 && (first != 1 || bits == 0))
        return Ignored(length);
    if (auto key = LetterKey(last)) {
        // xterm sends CSI 1;m X for a modified key; old versions CSI m X.
        if (count == 1 && first > 1)
            bits |= ModifierBits(first);
        return NamedKey(length, *key, bits);
    }
    if (auto key = RxvtArrow(last); key && count == 0)
        return NamedKey(length, *key, bits | shiftBit);
    const std::optional<int> endingBits = EndingBits(last);
    if (!endingBits || count == 0)
        return Ignored(length);
    if (auto key = NumberKey(first, dialect, bits))
        return NamedKey(length, *key, bits | *endingBits);
    return Ignored(length);
}

DecodedKey DecodeCsi(std::span<const std::uint8_t> bytes, bool final, KeyDialect dialect,
                     int extraBits) {
    if (bytes.size() >= 3 && bytes[2] == '[')
        return DecodeLinuxFunctionKey(bytes, final, extraBits);
    const CsiParts parts = ScanCsi(bytes);
    if (parts.end == bytes.size())
        return Unfinished(bytes, final);
    const std::uint8_t last = bytes[parts.end];
    const std::size_t length = parts.end + 1;
    if ((last < 0x40 || last > 0x7E) && last != '$')
        return Ignored(parts.end); // broken off by another byte, which stays
    if (parts.privateMark)
        return Ignored(length);
    return CsiKey(parts, last, length, dialect, extraBits);
}

// ESC O [modifier] X.
DecodedKey DecodeSs3(std::span<const std::uint8_t> bytes, bool final, int extraBits) {
    int modifier = 0;
    std::size_t i = 2;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        if (modifier < 10000) // as a CSI parameter: more digits change nothing
            modifier = modifier * 10 + (bytes[i] - '0');
    if (i == bytes.size())
        return Unfinished(bytes, final);
    std::uint8_t last = bytes[i];
    if (last < 0x40 || last > 0x7E)
        return Ignored(i); // broken off by another byte, which stays
    int bits = ModifierBits(modifier) | extraBits;
    if (auto key = LetterKey(last))
        return NamedKey(i + 1, *key, bits);
    if (auto key = RxvtArrow(last); key && modifier == 0)
        return NamedKey(i + 1, *key, bits | ctrlBit);
    return Ignored(i + 1);
}

// ESC ] (OSC), ESC _ (APC) and ESC ^ (PM): a string up to BEL or ESC \, as
// terminals answer queries; no key sends one.
DecodedKey DecodeString(std::span<const std::uint8_t> bytes, bool final) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (bytes[i] == 0x07)
            return Ignored(i + 1);
        if (bytes[i] == 0x1B) {
            if (i + 1 == bytes.size())
                break;
            return Ignored(bytes[i + 1] == '\\' ? i + 2 : i); // another ESC: broken off
        }
    }
    return Unfinished(bytes, final);
}

DecodedKey DecodeUtf8(std::span<const std::uint8_t> bytes, bool final);

DecodedKey DecodeEscape(std::span<const std::uint8_t> bytes, bool final, KeyDialect dialect) {
    if (bytes.size() == 1)
        return final ? EscapeAlone() : NeedMore();
    std::uint8_t next = bytes[1];
    if (next == '[')
        return DecodeCsi(bytes, final, dialect, 0);
    if (next == 'O')
        return DecodeSs3(bytes, final, 0);
    if (next == ']' || next == '_' || next == '^')
        return DecodeString(bytes, final);
    if (next == 0x1B) {
        // Alt as an ESC before a key's sequence (rxvt): the Alt form of it.
        auto rest = bytes.subspan(1);
        DecodedKey key{};
        if (bytes.size() == 2)
            return final ? EscapeAlone() : NeedMore();
        if (bytes[2] == '[')
            key = DecodeCsi(rest, final, dialect, altBit);
        else if (bytes[2] == 'O')
            key = DecodeSs3(rest, final, altBit);
        else
            return EscapeAlone(); // Esc twice, or Esc then an Alt key
        if (key.status != Status::needMore)
            key.length += 1;
        return key;
    }
    if (next >= 'a' && next <= 'z')
        return Extended(2, altLetterScan[next - 'a']);
    if (next >= 'A' && next <= 'Z')
        return Extended(2, altLetterScan[next - 'A']);
    if (next >= '0' && next <= '9')
        return Extended(2, altDigitScan(next));
    // Alt with a key the PC gives no Alt code for: dropped with its key.
    if (next >= 0x80) {
        DecodedKey key = DecodeUtf8(bytes.subspan(1), final);
        if (key.status == Status::needMore)
            return key;
        return Ignored(1 + key.length);
    }
    return Ignored(2);
}

DecodedKey DecodeUtf8(std::span<const std::uint8_t> bytes, bool final) {
    Utf8Character decoded = DecodeUtf8Character(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    switch (decoded.status) {
    case Utf8Character::Status::incomplete:
        return final ? Ignored(decoded.length) : NeedMore();
    case Utf8Character::Status::invalid:
        return Ignored(decoded.length);
    case Utf8Character::Status::character:
        break;
    }
    if (auto byte = UnicodeToCp850(decoded.value))
        return Key(decoded.length, *byte);
    return Ignored(decoded.length);
}

} // namespace

DecodedKey DecodeKey(std::span<const std::uint8_t> bytes, bool final, KeyDialect dialect) {
    if (bytes.empty())
        return NeedMore();
    std::uint8_t b = bytes[0];
    if (b == 0x1B)
        return DecodeEscape(bytes, final, dialect);
    if (b == 0x7F)
        return Key(1, 0x08); // the Backspace key of most terminals
    if (b == 0x00)
        return Extended(1, 0x03); // Ctrl+Space / Ctrl+@: the PC's Ctrl+2
    if (b < 0x80)
        return Key(1, b);
    return DecodeUtf8(bytes, final);
}

} // namespace platform::host
