// The menu tables of the run-option windows: serial and parallel ports, I/O
// addresses and memory windows (table 1), a card's I/O addresses (table 2).
#pragma once

#include "install/menus.h"

#include <array>

namespace tmbinstall {

extern const std::array<MenuItem, 25> OptionTable1;
extern const std::array<MenuItem, 25> OptionTable2;

} // namespace tmbinstall
