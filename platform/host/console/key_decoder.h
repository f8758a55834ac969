// Terminal input bytes to PC keys: a pure function, so that the sequences
// real terminals send can be tested as a table.
//
// Understood: printable ASCII and UTF-8 (to CP850 where the character
// exists), the control keys (Return 0Dh, Tab 09h, Backspace as 7Fh or 08h ->
// 08h, Esc 1Bh, Ctrl+letters 01h-1Ah), Alt+letter and Alt+digit as Esc and
// the key; the cursor and editing keys and F1-F12 as xterm, VTE terminals
// (GNOME Terminal and others), tmux, rxvt and the Linux console send them, in
// normal and application cursor mode, with xterm's modifier parameter
// (CSI 1;m X, CSI n;m ~, SS3 m X), rxvt's ^, $ and @ endings, its Shift and
// Ctrl arrows (CSI a..d, SS3 a..d) and its Alt as an ESC before a key's
// sequence (ESC ESC [ ...). Shift, Ctrl and Alt give the PC's scan codes for
// them (Alt before Ctrl before Shift when several are held). Sequences of
// other kinds (mouse, focus, paste marks, answers to queries) and sequences
// it does not know are dropped whole: only a lone Esc byte is the Esc key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::host {

// The Linux console numbers the shifted function keys its own way.
enum class KeyDialect { xterm, linuxConsole };

struct DecodedKey {
    enum class Status {
        key,      // a key: length bytes make it
        ignored,  // length bytes make no key of the PC
        needMore, // the bytes so far may begin a longer sequence
    };
    Status status = Status::needMore;
    std::size_t length = 0;
    std::uint8_t character = 0; // 0: an extended key
    std::uint8_t scanCode = 0;  // of an extended key
};

// Decodes the key at the start of bytes (not empty). With final true no more
// bytes are coming for now: a lone Esc is the Esc key, and an unfinished
// sequence is dropped whole. A sequence broken off by a byte that cannot
// belong to it is dropped up to that byte, which is decoded next.
DecodedKey DecodeKey(std::span<const std::uint8_t> bytes, bool final,
                     KeyDialect dialect = KeyDialect::xterm);

} // namespace platform::host
