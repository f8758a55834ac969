// The framed title of the report tool.
#include "report/title_screen.h"

#include "common/screen_helpers.h"
#include "platform/console.h"
#include "profile/maker_notice.h"

namespace tmbraprt {

void ShowTitleScreen() {
    platform::ClearScreen();
    DrawFrame(2, 2, 8, 50, 2, platform::TextAttribute());
    platform::GotoXY(6, 3);
    platform::Write("Utilitaire <TMBRAPRT> pour TIMBRALE.");
    platform::GotoXY(11, 4);
    platform::Write(makerNotice);
    platform::GotoXY(6, 6);
    platform::Write("Conversion des fichiers profils, vers des");
    platform::GotoXY(9, 7);
    platform::Write("fichiers textes orthographiques.");
    platform::SetWindow(10, 10, 70, 23);
    platform::ClearScreen();
}

} // namespace tmbraprt
