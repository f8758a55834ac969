// The title screen of tmbcnv20.
#include "convert/title_screen.h"

namespace tmbcnv20 {

void ShowTitleScreen() {
    profile::ShowToolTitle(convertTitle);
}

} // namespace tmbcnv20
