// DRIVERS: a driver chosen in a driver window is copied with its settings and
// its documentation, its card's files are offered, and its batch files are
// written.
#include "install/drivers.h"

#include "common/speech.h"
#include "install/actions.h"
#include "install/batch_files.h"
#include "install/card_rules.h"
#include "install/config_line.h"
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

// Where the card's files come from, and CONFIG.SYS.
constexpr const char* driverDirectory = "\\pilote";
constexpr const char* settingsDirectory = "\\annexe";
constexpr const char* documentDirectory = "\\document";
// No backslash: AddConfigLine puts one after the directory, which gives c:\config.sys.
constexpr const char* configDrive = "c:";

// The dictionary of the PSOLA card: three files, then the pieces that the
// second and third diskettes carry appended to its first part.
constexpr const char* psolaFiles[] = {"psola.exe", "dicmfr10.cod", "dicmfr10.dph"};
// Also the last of psolaFiles: it has to be copied before the pieces, as appending opens a target
// that already exists.
constexpr const char* psolaDictionary = "dicmfr10.dph";
constexpr const char* psolaSecondPiece = "dicmfr10.002";
// In the order they are joined, after the second piece.
constexpr const char* psolaThirdDiskettePieces[] = {"dicmfr10.003", "dicmfr10.004"};

// The card's directory has the same name on the diskette and under mainDir. It is joined to
// mainDir with nothing between, so the rule's text must bring its own leading backslash.
void CopyCardFiles(const InstallerState& state, const CardRule& rule) {
    const std::string source = SourcePath(state, rule.cardDirectory);
    const std::string target = state.mainDir + std::string(rule.cardDirectory);
    if (rule.files == CardFiles::allFiles) {
        // The diskette is asked for only when the directory is not found in the source as it
        // stands.
        if (!DirectoryExists(source))
            WaitForDiskette(state, secondDiskette);
        // An existing directory counts as made, so a second installation goes on; any other
        // failure leaves the card's files out without a message.
        if (!MakeDirectory(target))
            return;
        CopyFiles(state.speech, source, "*.*", target);
        if (rule.configLine)
            AddConfigLine(state.speech, CardConfigLine(rule, state.mainDir), configDrive, "config",
                          "sys");
        return;
    }
    // The dictionary is spread over two diskettes, so here each is checked by its label before its
    // files are read.
    WaitForDiskette(state, secondDiskette);
    if (!MakeDirectory(target))
        return;
    for (const char* file : psolaFiles)
        CopyFiles(state.speech, source, file, target);
    // The joined file is .dph, then .002, .003 and .004. Another order would give a file of the
    // same size with its parts misplaced.
    AppendFiles(state.speech, source, psolaSecondPiece, target, psolaDictionary);
    WaitForDiskette(state, thirdDiskette);
    for (const char* piece : psolaThirdDiskettePieces)
        AppendFiles(state.speech, source, piece, target, psolaDictionary);
}

} // namespace

// A card without a rule, or one whose skipDirectory is already there, brings no question. In those
// cases, and when the answer is not yes, extraProgram stays empty, so nothing is left over from a
// driver installed earlier.
void InstallCardFiles(InstallerState& state, const std::string& name) {
    state.extraProgram.clear();
    const CardRule* rule = FindCardRule(name);
    if (rule != nullptr && !DirectoryExists(std::string(rule->skipDirectory))) {
        const char answer = AskYesNo(platform::WhereY() + 1, 1, Say(state.speech, cardQuestion),
                                     state.normalAttribute);
        if (answer == answerYes) {
            platform::WriteLn();
            state.extraProgram = rule->program;
            // Comes before CopyCardFiles, which may have the first diskette taken out of the
            // drive.
            CopyFiles(state.speech, SourcePath(state, driverDirectory),
                      std::string(rule->programFile), state.mainDir);
            CopyCardFiles(state, *rule);
        }
    }
    WaitForDiskette(state, firstDiskette);
}

void ShowRunInstructions(const InstallerState& state, const std::string& name) {
    platform::ClearScreen();
    SayWriteLn(state.speech, "To run the synthesizer, go onto the target disk");
    SayWriteLn(state.speech, "     in the batch files directory:");
    // A root directory is kept without its backslash, as Customise cuts the last one: "c:" is
    // shown as "c:\", while "c:\batch" is shown as it is.
    SayWriteLn(state.speech, state.batchDir.size() > 2 ? state.batchDir : state.batchDir + "\\");
    SayWriteLn(state.speech, "     and type: " + name + " and <Return>");
    platform::WriteLn();
    SayWrite(state.speech, "Press <Return>");
    platform::ReadLine();
}

void InstallDriver(InstallerState& state, const std::string& name) {
    // Returns before the work area is opened, so the driver window stays as it is on the screen.
    if (name == fillerName) {
        platform::Beep();
        return;
    }
    OpenWorkArea(state);
    WaitForDiskette(state, firstDiskette);
    if (!DirectoryExists(state.mainDir)) {
        SayWrite(state.speech, "Warning!!! install the main program first.");
        platform::ReadLine();
    } else {
        // For INFOVOX these are INFOVOX.com, INFOVOX.ini and INFOVOX.txt, each from its own
        // directory. A file that the search does not find is passed over without an error, so a
        // driver may lack one of them.
        CopyFiles(state.speech, SourcePath(state, driverDirectory), name + ".com", state.mainDir);
        CopyFiles(state.speech, SourcePath(state, settingsDirectory), name + ".ini", state.mainDir);
        CopyFiles(state.speech, SourcePath(state, documentDirectory), name + ".txt", state.mainDir);
        if (state.installMode == interactiveMode)
            InstallCardFiles(state, name);
        else
            state.extraProgram.clear();
        // Has to follow the card's step, which settles the extraProgram held in the state passed
        // here.
        WriteBatchFiles(state, state.batchDir, name, ".bat");
        platform::WriteLn();
        SayWrite(state.speech, "The drive has been installed!!! Press <Return>: ");
        platform::ReadLine();
        ShowRunInstructions(state, name);
    }
    BackToMenu(state);
}

} // namespace tmbinstall
