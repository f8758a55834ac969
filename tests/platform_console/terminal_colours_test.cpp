// The attribute byte as the terminal's colours.
#include "platform/host/console/terminal_colours.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalColours, AttributesAsSgr) {
    struct Case {
        std::uint8_t attribute;
        const char* sgr;
    };
    const Case cases[] = {
        {0x07, "\x1B[0m"},         // light grey on black: the terminal's own colours
        {0x00, "\x1B[0;30m"},      // black on black
        {0x01, "\x1B[0;34m"},      // blue
        {0x02, "\x1B[0;32m"},      // green
        {0x03, "\x1B[0;36m"},      // cyan
        {0x04, "\x1B[0;31m"},      // red
        {0x05, "\x1B[0;35m"},      // magenta
        {0x06, "\x1B[0;33m"},      // brown
        {0x08, "\x1B[0;90m"},      // dark grey
        {0x09, "\x1B[0;94m"},      // light blue
        {0x0C, "\x1B[0;91m"},      // light red
        {0x0E, "\x1B[0;93m"},      // yellow
        {0x0F, "\x1B[0;97m"},      // white
        {0x1F, "\x1B[0;97;44m"},   // white on blue
        {0x4E, "\x1B[0;93;41m"},   // yellow on red
        {0x70, "\x1B[0;30;47m"},   // black on light grey
        {0x17, "\x1B[0;44m"},      // light grey on blue
        {0x87, "\x1B[0;5m"},       // blinking
        {0xCF, "\x1B[0;97;41;5m"}, // blinking white on red
        {0xFF, "\x1B[0;97;47;5m"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        platform::host::AppendAttributeSgr(out, c.attribute);
        EXPECT_EQ(out, std::string("x") + c.sgr) << int(c.attribute);
    }
}

} // namespace
