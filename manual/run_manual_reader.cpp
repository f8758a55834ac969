// The reader's run: speech driver, memory, the command line, the contents,
// the text, the viewer, and the end.
#include "manual/viewer.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/program.h"

namespace tmbdoc {

void RunManualReader() {
    speechOn = FindSpeechDriver();
    ReckonMemory();
    // One argument is the directory of the manual files, taken as it is;
    // none, or more than one, is the current directory.
    docDir.clear();
    if (platform::ParamCount() == 1)
        docDir = (platform::ParamStr(1) + "\\").substr(0, maxDocDirLength);
    if (!FileExists(ManualPath(0))) {
        SayWriteLn(std::string(textFileWord) + UpCaseText(ManualPath(0)) +
                   std::string(textNotFoundAtStart));
        return;
    }
    if (!LoadContents()) {
        SayWriteLn(std::string(textContentsProblem));
        return;
    }
    LoadWholeManual();
    RunViewer();
    FreeText();
}

} // namespace tmbdoc
