// The reader's run: speech driver, memory, the command line, the contents,
// the text, the viewer, and the end.
#include "manual/viewer.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "manual/viewer_texts.h"
#include "platform/program.h"

namespace tmbdoc {

void RunManualReader() {
    ManualReader reader;
    ManualText& manual = reader.manual;
    reader.speech = FindSpeechDriver();
    ReckonMemory(manual);
    // One argument is the directory of the manual files, taken as it is;
    // none, or more than one, is the current directory.
    if (platform::ParamCount() == 1)
        manual.docDir = (platform::ParamStr(1) + "\\").substr(0, maxDocDirLength);
    if (!FileExists(ManualPath(manual, 0))) {
        SayWriteLn(reader.speech, std::string(textFileWord) + UpCaseText(ManualPath(manual, 0)) +
                                      std::string(textNotFoundAtStart));
        return;
    }
    if (!LoadContents(manual)) {
        SayWriteLn(reader.speech, std::string(textContentsProblem));
        return;
    }
    LoadWholeManual(manual);
    RunViewer(reader);
    FreeText(manual);
}

} // namespace tmbdoc
