// The synthesizer drivers, in three windows of 12 items.
#include "install/menus.h"

namespace tmbinstall {

namespace {

// Holds the fixed list that ShowDriverWindow shows one window at a time, starting from a base
// index. An item's name is more than a caption: InstallDriver adds .com, .ini and .txt to it to
// find the driver's files. Unused places hold the filler, whose name InstallDriver answers with a
// beep.
constexpr MenuItem filler{fillerName, "END OF LIST."};
constexpr MenuItem otherDrivers{"OTHER DRIVERS", "Displays another driver window."};
constexpr MenuItem previousMenu{"PREVIOUS MENU", "Returns to the previous window."};

} // namespace

// Places count here: items 11 and 12 of a window are acted on by position, whatever their names. A
// new driver therefore takes over a filler among a window's first ten items; inserting one would
// shift all that follows.
const std::array<MenuItem, 36> DriverTable = {{
    {"MELO_P8M", "Installs a driver for the Melodix 8M card KARDION (Tesk informatique)."},
    {"INFOVOXB", "Installs a driver for the infovox 600/700 serial box."},
    {"INFOVOXC", "Installs a driver for the infovox 500 card."},
    {"KEYNOTSA", "Installs a driver for the keynote sa serial box (Pulse Data)."},
    {"KEYNOTPC", "Installs a driver for the keynote gold PC/SE internal card (Pulse Data)."},
    {"KEYNOTVC", "Installs a driver for the pcmcia keynote VoiceCard (Pulse Data)."},
    {"APOLLO1", "Installs a driver for the apollo I serial box."},
    {"APOLLO2", "Installs a driver for the apollo II serial box."},
    {"INFOVOX", "Installs a driver for the infovox TSR VOXDRV.COM /. /#1 /I."},
    {"EUROVOC", "Installs a driver for the Eurovoc serial box."},
    otherDrivers,
    previousMenu,
    // The second window.
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    otherDrivers,
    previousMenu,
    // The third window: no other window after it.
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    filler,
    previousMenu,
}};

} // namespace tmbinstall
