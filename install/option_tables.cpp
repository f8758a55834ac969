// The two option tables; the entries no window shows are empty.
#include "install/option_tables.h"

namespace tmbinstall {

namespace {

// Supplies the texts of several option menus from two tables, each menu being a run of
// neighbouring entries picked by a base and a count. Accented letters are written as single bytes
// of the DOS code page, such as \x82 for e acute. This text names no address, so five memory
// entries share it.
constexpr const char* memoryWindow = "R\x82serve cet espace pour la communication avec la carte.";

} // namespace

// Entries 1 to 8 are ports, 9 to 18 I/O addresses and 19 to 24 memory windows, so a new line
// shifts the base of every group after it. With base 18, item 2 is entry 20, D000. The last memory
// text is split after \x82 because a hexadecimal escape takes every hex digit that follows, and
// the "e" would be read as part of it.
const std::array<MenuItem, 25> OptionTable1{{
    {"com1", "Communication with the synthesizer via the serial port COM1"},
    {"com2", "Communication with the synthesizer via the serial port COM2"},
    {"com3", "Communication with the synthesizer via the serial port COM3"},
    {"com4", "Communication with the synthesizer via the serial port COM4"},
    {"lpt1", "Communication with the synthesizer via the parallel port LPT1"},
    {"lpt2", "Communication with the synthesizer via the parallel port LPT2"},
    {"lpt3", "Communication with the synthesizer via the parallel port LPT3"},
    {"lpt4", "Communication with the synthesizer via the parallel port LPT4"},
    {"100H", "Card programmed at the address 100 in the I/O area."},
    {"110H", "Card programmed at the address 110 in the I/O area."},
    {"120H", "Card programmed at the address 120 in the I/O area."},
    {"130H", "Card programmed at the address 130 in the I/O area."},
    {"140H", "Card programmed at the address 140 in the I/O area."},
    {"150H", "Card programmed at the address 150 in the I/O area."},
    {"1F0H", "Card programmed at the address 1F0 in the I/O area."},
    {"350H", "Card programmed at the address 350 in the I/O area."},
    {"360H", "Card programmed at the adress 360 in the I/O area."},
    {"xxxH", "Finds the card automatically in the I/O area."},
    {"C800", memoryWindow},
    {"D000", memoryWindow},
    {"D800", memoryWindow},
    {"E000", memoryWindow},
    {"E800", memoryWindow},
    {"xxxx", "Ne r\x82serve aucun espace m\x82moire (A utiliser si la carte est d\x82j\x85 "
             "initialis\x82"
             "e)."},
    {"", ""},
}};

// Three entries are filled; the other 22 are value-initialised to empty texts.
const std::array<MenuItem, 25> OptionTable2{{
    {"2e8h", "Card programmed at the address 2E8 in the I/O area."},
    {"2a8h", "Card programmed at the address 2A8 in the I/O area."},
    {"3f8h", "Card programmed at the address 3F8 in the I/O area."},
}};

} // namespace tmbinstall
