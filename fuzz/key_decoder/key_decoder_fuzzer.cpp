// The terminal key decoder on any bytes, fed as the terminal gives them: in
// reads of any length, with the lone-Esc timeout at the end. Properties: each
// answer covers bytes that are there; the keys do not depend on how the
// bytes were cut into reads; a key once decided stays the same when more
// bytes follow; and every key decoded is a PC key that a terminal's own
// sequence for it gives back.
#include "fuzz/support/fuzz_support.h"
#include "platform/code_page.h"
#include "platform/host/console/key_decoder.h"

#include <map>
#include <string>
#include <vector>

namespace {

using fuzzsupport::Require;
using platform::host::DecodedKey;
using platform::host::DecodeKey;
using platform::host::KeyDialect;
using Status = DecodedKey::Status;

// A PC key as the BIOS gives it: the character, or 0 and the scan code.
using PcKey = std::pair<std::uint8_t, std::uint8_t>;

PcKey CodesOf(const DecodedKey& key) {
    return {key.character, key.character == 0 ? key.scanCode : 0};
}

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
        text += ' ';
    }
    return text;
}

DecodedKey Decode(std::string_view bytes, bool final, KeyDialect dialect) {
    return DecodeKey(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     final, dialect);
}

// The sequences terminals send for the PC's keys, in the order of preference:
// single bytes, Esc and a byte, the CSI and SS3 forms with and without
// xterm's modifier, rxvt's endings, the Linux console's F1-F5, and the UTF-8
// of each CP850 character. Each gives the key it decodes to as a whole.
std::map<PcKey, std::string> TerminalSequences(KeyDialect dialect) {
    std::vector<std::string> forms;
    for (int b = 0; b < 0x80; ++b)
        forms.push_back(std::string(1, static_cast<char>(b)));
    for (int b = 0x80; b < 0x100; ++b)
        forms.push_back(platform::Cp850ToUtf8(std::string(1, static_cast<char>(b))));
    for (int b = 0; b < 0x100; ++b)
        forms.push_back(std::string("\x1B") + static_cast<char>(b));
    for (char final = 0x40; final <= 0x7E; ++final) {
        forms.push_back(std::string("\x1B[") + final);
        forms.push_back(std::string("\x1BO") + final);
        for (int m = 2; m <= 16; ++m) {
            forms.push_back("\x1B[1;" + std::to_string(m) + final);
            forms.push_back("\x1BO" + std::to_string(m) + final);
        }
    }
    for (char f = 'A'; f <= 'E'; ++f)
        forms.push_back(std::string("\x1B[[") + f);
    for (int n = 1; n <= 34; ++n) {
        for (char ending : std::string("~^$@"))
            forms.push_back("\x1B[" + std::to_string(n) + ending);
        for (int m = 2; m <= 16; ++m)
            forms.push_back("\x1B[" + std::to_string(n) + ";" + std::to_string(m) + "~");
    }
    std::map<PcKey, std::string> sequences;
    for (const std::string& form : forms) {
        const DecodedKey key = Decode(form, true, dialect);
        if (key.status == Status::key && key.length == form.size())
            sequences.emplace(CodesOf(key), form);
    }
    return sequences;
}

const std::map<PcKey, std::string>& Sequences(KeyDialect dialect) {
    static const std::map<PcKey, std::string> xterm = TerminalSequences(KeyDialect::xterm);
    static const std::map<PcKey, std::string> linux = TerminalSequences(KeyDialect::linuxConsole);
    return dialect == KeyDialect::xterm ? xterm : linux;
}

struct Decoded {
    std::vector<PcKey> keys;
    std::vector<std::size_t> ends; // where each key's bytes end in the input
};

// Decodes the bytes as the terminal does: what has arrived, without waiting
// (final false); then, when no more come, with the timeout (final true).
void DecodeArrived(std::string_view input, std::size_t& at, std::size_t arrived, bool final,
                   KeyDialect dialect, Decoded& out) {
    while (at < arrived) {
        const std::string_view rest = input.substr(at, arrived - at);
        const DecodedKey key = Decode(rest, final, dialect);
        if (key.status == Status::needMore) {
            Require(!final, "no answer waits for more after the timeout",
                    [&] { return std::string(Hex(rest)); });
            return;
        }
        Require(key.length >= 1 && key.length <= rest.size(), "a key covers bytes that are there",
                [&] { return std::string(Hex(rest)); });
        if (key.status == Status::key) {
            Require(key.character != 0 || key.scanCode != 0, "a key has a code",
                    [&] { return std::string(Hex(rest)); });
            out.keys.push_back(CodesOf(key));
            out.ends.push_back(at + key.length);
        }
        at += key.length;
    }
}

Decoded DecodeInReads(std::string_view input, const std::vector<std::size_t>& reads,
                      KeyDialect dialect) {
    Decoded out;
    std::size_t at = 0, arrived = 0;
    for (std::size_t read : reads) {
        arrived = std::min(input.size(), arrived + read);
        DecodeArrived(input, at, arrived, false, dialect, out);
    }
    DecodeArrived(input, at, input.size(), false, dialect, out);
    DecodeArrived(input, at, input.size(), true, dialect, out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first byte: the dialect and the lengths of the reads; the rest: what
    // the terminal sends.
    const KeyDialect dialect = data[0] & 0x80 ? KeyDialect::linuxConsole : KeyDialect::xterm;
    const std::size_t readLength = (data[0] & 0x0F) + 1u;
    const std::string_view input = fuzzsupport::AsText(data + 1, size - 1);

    const Decoded whole = DecodeInReads(input, {input.size()}, dialect);
    const Decoded inReads = DecodeInReads(
        input, std::vector<std::size_t>(input.size() / readLength + 1, readLength), dialect);
    Require(whole.keys == inReads.keys, "the keys do not depend on how the bytes were read",
            [&] { return std::string(Hex(input)); });

    // A key decided stays the same, of the same length, with more bytes after it.
    std::size_t start = 0;
    for (std::size_t k = 0; k < whole.keys.size(); ++k) {
        const std::size_t end = whole.ends[k];
        for (std::size_t from = start; from < end; ++from) {
            const DecodedKey alone = Decode(input.substr(from, end - from), false, dialect);
            if (alone.status != Status::key)
                continue;
            const DecodedKey followed = Decode(input.substr(from), false, dialect);
            Require(followed.status == Status::key && followed.length == alone.length &&
                        CodesOf(followed) == CodesOf(alone),
                    "a decided key stays the same when more bytes follow",
                    [&] { return std::string(Hex(input.substr(from))); });
        }
        start = end;
    }

    // Every key is one a terminal sends, and its sequence gives it back.
    const std::map<PcKey, std::string>& sequences = Sequences(dialect);
    for (const PcKey& key : whole.keys) {
        const auto found = sequences.find(key);
        Require(found != sequences.end(), "a decoded key is a key of the PC", [&] {
            return std::string(
                Hex(std::string{static_cast<char>(key.first), static_cast<char>(key.second)}));
        });
        const DecodedKey again = Decode(found->second, true, dialect);
        Require(again.status == Status::key && again.length == found->second.size() &&
                    CodesOf(again) == key,
                "a key's sequence decodes to the same PC codes",
                [&] { return std::string(Hex(found->second)); });
    }
    return 0;
}
