// The grid's places and moves: Up and Down through the list, Left and Right
// to the same row of the next column.
#include "install/profile_grid.h"

#include "install/profile_list.h"
#include "platform/keyboard.h"

namespace tmbinstall {

namespace {

constexpr int columnWidth = 10;

} // namespace

GridPlace GridPlaceOf(int i) {
    return {(i - 1) / gridRows * columnWidth + 1, (i - 1) % gridRows + 1};
}

int GridMove(int cur, int count, std::uint8_t arrow) {
    switch (arrow) {
    case platform::scan::up:
        return cur > 1 ? cur - 1 : 0;
    case platform::scan::down:
        return cur < count ? cur + 1 : 0;
    case platform::scan::left:
        return cur > gridRows ? cur - gridRows : 0;
    case platform::scan::right:
        return cur + gridRows <= count ? cur + gridRows : 0;
    default:
        return 0;
    }
}

} // namespace tmbinstall
