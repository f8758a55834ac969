// The right diskette in the source drive, recognised by its volume label.
#include "install/copy_engine.h"
#include "install/installer_state.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"

namespace tmbinstall {

namespace {

// A DOS volume label of more than 8 characters is given by a search with a
// dot before its ninth character.
constexpr std::size_t labelNameLength = 8;

} // namespace

std::string ReadVolumeLabel(const std::string& drive) {
    platform::SearchRec search;
    if (platform::FindFirst(drive + "\\*.*", platform::attrVolumeLabel, search) != platform::dosOk)
        return {};
    return search.entry.name;
}

void WaitForDiskette(const InstallerState& state, const std::string& label) {
    const int column = platform::WhereX();
    const int row = platform::WhereY();
    const std::string shown = UpCaseText(label);
    std::string expected = shown;
    if (expected.size() > labelNameLength)
        expected.insert(labelNameLength, ".");
    const std::string drive = SourcePath(state, "");
    while (ReadVolumeLabel(drive) != expected) {
        platform::GotoXY(column, row);
        platform::Beep();
        platform::WriteLn();
        SayWriteLn(state.speech,
                   std::string("Insert the diskette") + " <" + shown + "> " + "in drive");
        SayWrite(state.speech, std::string("     ") + "and press <Return>" + " : ");
        platform::ReadLine();
    }
}

} // namespace tmbinstall
