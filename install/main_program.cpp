// TIMBRALE: the main program and its files copied into the main directory.
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "install/menus.h"

#include "common/speech.h"
#include "platform/console.h"

#include <array>

namespace tmbinstall {

namespace {

struct FileGroup {
    const char* sourceDir;
    const char* pattern;
};

// The main program, its data files, the standard profile, the manual
// reader's files and the manual.
constexpr std::array<FileGroup, 5> mainProgramFiles = {{
    {"\\program", "*.*"},
    {"\\annexe", "*.dat"},
    {"\\annexe", "standard.*"},
    {"\\annexe", "tmbdoc--.*"},
    {"\\document", "timbral?.txt"},
}};

} // namespace

void InstallMainProgram(const InstallerState& state) {
    OpenWorkArea(state);
    WaitForDiskette(state, firstDiskette);
    if (MakeDirectory(state.mainDir)) {
        for (const FileGroup& group : mainProgramFiles)
            CopyFiles(state.speech, SourcePath(state, group.sourceDir), group.pattern,
                      state.mainDir);
        platform::WriteLn();
        SayWrite(state.speech, std::string("Copy is over") + "! " + "Press <Return>" + " : ");
    } else {
        SayWrite(state.speech, std::string("Indeterminate error, installation stopped") + "...");
    }
    platform::ReadLine();
    BackToMenu(state);
}

} // namespace tmbinstall
