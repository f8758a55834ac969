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
constexpr const char* configDrive = "c:";

// The dictionary of the PSOLA card: three files, then the pieces that the
// second and third diskettes carry appended to its first part.
constexpr const char* psolaFiles[] = {"psola.exe", "dicmfr10.cod", "dicmfr10.dph"};
constexpr const char* psolaDictionary = "dicmfr10.dph";
constexpr const char* psolaSecondPiece = "dicmfr10.002";
constexpr const char* psolaThirdDiskettePieces[] = {"dicmfr10.003", "dicmfr10.004"};

void CopyCardFiles(const CardRule& rule) {
    const std::string source = SourcePath(rule.cardDirectory);
    const std::string target = mainDir + std::string(rule.cardDirectory);
    if (rule.files == CardFiles::allFiles) {
        if (!DirectoryExists(source))
            WaitForDiskette(secondDiskette);
        if (!MakeDirectory(target))
            return;
        CopyFiles(source, "*.*", target);
        if (rule.configLine)
            AddConfigLine(CardConfigLine(rule, mainDir), configDrive, "config", "sys");
        return;
    }
    WaitForDiskette(secondDiskette);
    if (!MakeDirectory(target))
        return;
    for (const char* file : psolaFiles)
        CopyFiles(source, file, target);
    AppendFiles(source, psolaSecondPiece, target, psolaDictionary);
    WaitForDiskette(thirdDiskette);
    for (const char* piece : psolaThirdDiskettePieces)
        AppendFiles(source, piece, target, psolaDictionary);
}

} // namespace

void InstallCardFiles(const std::string& name) {
    extraProgram.clear();
    const CardRule* rule = FindCardRule(name);
    if (rule != nullptr && !DirectoryExists(std::string(rule->skipDirectory))) {
        const char answer = AskYesNo(platform::WhereY() + 1, 1, Say(cardQuestion), normalAttribute);
        if (answer == answerYes) {
            platform::WriteLn();
            extraProgram = rule->program;
            CopyFiles(SourcePath(driverDirectory), std::string(rule->programFile), mainDir);
            CopyCardFiles(*rule);
        }
    }
    WaitForDiskette(firstDiskette);
}

void ShowRunInstructions(const std::string& name) {
    platform::ClearScreen();
    SayWriteLn("To run the synthesizer, go onto the target disk");
    SayWriteLn("     in the batch files directory:");
    SayWriteLn(batchDir.size() > 2 ? batchDir : batchDir + "\\");
    SayWriteLn("     and type: " + name + " and <Return>");
    platform::WriteLn();
    SayWrite("Press <Return>");
    platform::ReadLine();
}

void InstallDriver(const std::string& name) {
    if (name == fillerName) {
        platform::Beep();
        return;
    }
    OpenWorkArea();
    WaitForDiskette(firstDiskette);
    if (!DirectoryExists(mainDir)) {
        SayWrite("Warning!!! install the main program first.");
        platform::ReadLine();
    } else {
        CopyFiles(SourcePath(driverDirectory), name + ".com", mainDir);
        CopyFiles(SourcePath(settingsDirectory), name + ".ini", mainDir);
        CopyFiles(SourcePath(documentDirectory), name + ".txt", mainDir);
        if (installMode == interactiveMode)
            InstallCardFiles(name);
        else
            extraProgram.clear();
        WriteBatchFiles(batchDir, name, ".bat");
        platform::WriteLn();
        SayWrite("The drive has been installed!!! Press <Return>: ");
        platform::ReadLine();
        ShowRunInstructions(name);
    }
    BackToMenu();
}

} // namespace tmbinstall
