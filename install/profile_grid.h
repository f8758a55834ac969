// The grid of the profile chooser: 7 columns of 12 entries in the work
// area, and the moves of its four arrow keys.
#pragma once

#include <cstdint>

namespace tmbinstall {

struct GridPlace {
    int column; // of the work area's window, from 1
    int row;
};

// Where entry i (from 1) is drawn: columns 1, 11, ..., 61; rows 1 to 12.
GridPlace GridPlaceOf(int i);

// The entry that an arrow's scan code (Up 48h, Down 50h, Left 4Bh, Right
// 4Dh) moves to from cur in a grid of count entries; 0 when the move is
// refused (the key beeps).
int GridMove(int cur, int count, std::uint8_t arrow);

} // namespace tmbinstall
