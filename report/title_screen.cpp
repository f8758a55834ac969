// The framed title of the report tool.
#include "report/title_screen.h"

namespace tmbraprt {

void ShowTitleScreen() {
    profile::ShowToolTitle(reportTitle);
}

} // namespace tmbraprt
