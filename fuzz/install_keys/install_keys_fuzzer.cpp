// The installer's menus and forms on any keys: its interactive run, from the
// main menu on, with the input as the user's keys, on a small model of the
// product diskettes in drive A: (held in memory; the one asked for is put
// in) and an empty hard disk C: (held in memory), with a speech driver that
// takes every text. Each run is in the target's own process on drives laid
// anew; it ends at EXIT or where the keys run out. Properties: no run
// faults (no sanitizer report, no signal, no time-out), and none ends
// through a run-time error other than the end of its keys.
#include "common/speech.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/in_process_run.h"
#include "fuzz/support/key_stream.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/interrupts.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

using fuzzsupport::Require;

// The three diskettes as the installer reads them, each file a few bytes:
// the main program's groups, the profiles and their dictionaries, the
// manual, the utilities, the speech cards' directories.
struct DisketteFile {
    int diskette;
    const char* path;
};
constexpr DisketteFile disketteFiles[] = {
    {1, "INSTALL.EXE"},           {1, "program/TMBDOC.EXE"},
    {1, "program/LISEZMOI.TXT"},  {1, "program/TIMBRALE.EXE"},
    {1, "annexe/STANDARD.PFL"},   {1, "annexe/ANGLAIS-.PFL"},
    {1, "annexe/TMBDOC--.PFL"},   {1, "annexe/ANGLAIS.DIC"},
    {1, "annexe/ANGLAIS-.DTN"},   {1, "annexe/PERSO/PERSO.PFL"},
    {1, "document/TIMBRALE.TXT"}, {1, "document/CHAP01.TXT"},
    {1, "util/TMBTEXTE.EXE"},     {1, "util/TMBRAPRT.EXE"},
    {1, "util/TMBCNV20.EXE"},     {1, "util/TMBDICNV.EXE"},
    {1, "pilote/TESK_AR.COM"},    {2, "TESK_AR/CARTE.TXT"},
    {2, "TESK_ARL/CARTE.TXT"},    {2, "TESK_PLU/CARTE.TXT"},
    {2, "TESK_PSO/CARTE.TXT"},    {2, "TESK_PSO/DICMFR10.COD"},
    {3, "TESK_PSO/DICMFR11.COD"}, {3, "TESK_PSO/DICMFR12.COD"},
};

// What each diskette file holds, made once.
const std::vector<std::string>& DisketteBytes() {
    static const std::vector<std::string> bytes = [] {
        std::vector<std::string> all;
        for (const DisketteFile& file : disketteFiles)
            all.push_back(std::string("model of ") + file.path + "\r\n");
        return all;
    }();
    return bytes;
}

// Puts diskette n (1 to 3) in drive A:.
void InsertDiskette(int n) {
    const auto drive = platform::host::MapMemoryDrive('A');
    const std::vector<std::string>& bytes = DisketteBytes();
    for (std::size_t i = 0; i < std::size(disketteFiles); ++i)
        if (disketteFiles[i].diskette == n)
            drive->MakeFile(disketteFiles[i].path, bytes[i], 1000000000);
    drive->SetLabel("TIMBRALE #" + std::to_string(n));
}

// The speech driver: it answers the presence call, and when the installer
// asks for a diskette ("Insert the diskette <TIMBRALE #2> ..."), the user
// puts that one in.
void AnswerSpeech(platform::Registers& registers) {
    if (registers.ax == 0x1617) {
        registers.ax = 0x16FF;
        return;
    }
    if (platform::HighByte(registers.ax) != speechDriver::speakText || !registers.esbx)
        return;
    const std::string text(reinterpret_cast<const char*>(registers.esbx));
    const std::string asked = "<TIMBRALE #";
    const std::size_t at = text.find(asked);
    if (text.find("Insert the diskette") == std::string::npos || at == std::string::npos ||
        at + asked.size() >= text.size())
        return;
    const char n = text[at + asked.size()];
    if (n >= '1' && n <= '3')
        InsertDiskette(n - '0');
}

// True when the disk has the directory (a drive's root, as "c:", too).
bool DirectoryThere(const std::string& directory) {
    platform::SearchRec found;
    const platform::DosError error =
        platform::FindFirst(directory + "\\*.*", platform::attrDirectory, found);
    return error == platform::dosOk || error == platform::dosNoMoreFiles;
}

// Whether, when the run ended, one of its settings named a directory the disk
// does not have (one CUSTOMISE could not make): a copy into it ends the
// installer with the run time's I/O error report, as every failing file
// operation of a copy does.
bool settingMissing = false;

struct SettingsLook {
    const tmbinstall::InstallerState& state;
    ~SettingsLook() {
        settingMissing = !DirectoryThere(state.mainDir) || !DirectoryThere(state.batchDir) ||
                         !DirectoryThere(state.utilDir);
    }
};

// Each run's drives and speech driver, on a platform as in a fresh process.
void RunMenus() {
    InsertDiskette(1);
    platform::host::MapMemoryDrive('C');
    platform::InstallTestHandler(platform::firstUserVector, speechDriver::signature, AnswerSpeech);
    tmbinstall::InstallerState state;
    state.speech = FindSpeechDriver();
    state.sourceDrive = 'A';
    const SettingsLook look{state};
    tmbinstall::RunInteractive(state);
}

} // namespace

// Memory freed stays poisoned through the next 16 MiB of frees, many whole
// runs of the installer: a use after free inside a run, or of what the run
// before left, is still found, and what is allocated anew comes from pages
// still mapped instead of a quarantine of 256 MiB that each run faults in.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The keys as the console takes them: a byte for an ordinary key, 00h and
    // the scan code for an extended one.
    const std::string_view keys = fuzzsupport::WholeKeys(fuzzsupport::AsText(data, size));
    if (keys.size() > fuzzsupport::maxKeyBytes)
        return 0;
    const fuzzsupport::RunOutcome end = fuzzsupport::RunInProcess(keys, RunMenus);
    const bool keysRanOut = end.report.find("no more keys on standard input") != std::string::npos;
    const bool fileError = end.report.find("Runtime error ") != std::string::npos && settingMissing;
    Require(end.report.empty() || keysRanOut || fileError,
            "the installer ends at EXIT, at the end of its keys, or at a copy into a directory "
            "that could not be made",
            [&] { return end.report; });
    return 0;
}
