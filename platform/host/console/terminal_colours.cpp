/*
 * Builds one SGR sequence that resets the colours and then adds parameters only for what differs
 * from 07h, so nothing of an earlier attribute carries over.
 */
#include "platform/host/console/terminal_colours.h"

#include "platform/host/console/terminal_sequences.h"

namespace platform::host {

namespace {

// PC colour numbers (blue 1, green 2, red 4) to ANSI ones (red 1, green 2,
// blue 4).
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendParameter(std::string& out, int value) {
    out += ';';
    out += std::to_string(value);
}

} // namespace

void AppendAttributeSgr(std::string& out, std::uint8_t attribute) {
    int fg = attribute & 0x0F, bg = (attribute >> 4) & 7;
    out += sequence::csi;
    out += '0';
    // Foreground 7 matches neither branch and adds nothing. 1Eh gives 93 (30h-free bright yellow)
    // and 44, so "0;93;44".
    if (fg < 7)
        AppendParameter(out, 30 + ansiColour[fg]);
    else if (fg > 7)
        AppendParameter(out, 90 + ansiColour[fg - 8]);
    if (bg != 0)
        AppendParameter(out, 40 + ansiColour[bg]);
    if (attribute & 0x80)
        out += ";5";
    out += 'm';
}

} // namespace platform::host
