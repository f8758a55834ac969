// The installer's menus and forms on any keys: its interactive run, from the
// main menu on, with the input as the user's keys, on a small model of the
// product diskettes in drive A: (held in memory) and an empty hard disk C:
// (held in memory). Each run is a child of the target on a copy of both
// drives; it ends at EXIT or where the keys run out. Properties: no run
// faults (no sanitizer report, no signal, no time-out), and none ends
// through a run-time error other than the end of its keys.
#include "fuzz/support/forked_run.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/key_stream.h"
#include "install/installer_state.h"
#include "install/main_flow.h"

#include <csignal>
#include <string>

namespace {

using fuzzsupport::Require;

// The diskettes' files as the installer reads them, each a few bytes: the
// main program's groups, the profiles and their dictionaries, the manual,
// the utilities, a speech card's directory.
constexpr const char* disketteFiles[] = {
    "INSTALL.EXE",           "program/TMBDOC.EXE",
    "program/LISEZMOI.TXT",  "program/TIMBRALE.EXE",
    "annexe/STANDARD.PFL",   "annexe/ANGLAIS-.PFL",
    "annexe/TMBDOC--.PFL",   "annexe/ANGLAIS.DIC",
    "annexe/ANGLAIS-.DTN",   "annexe/PERSO/PERSO.PFL",
    "document/TIMBRALE.TXT", "document/CHAP01.TXT",
    "util/TMBTEXTE.EXE",     "util/TMBRAPRT.EXE",
    "util/TMBCNV20.EXE",     "util/TMBDICNV.EXE",
    "pilote/TESK_AR.COM",    "TESK_AR/CARTE.TXT",
    "TESK_PSO/CARTE.TXT",    "TESK_PSO/DICMFR10.COD",
};

struct Installation {
    std::shared_ptr<platform::host::MemoryDrive> diskette, hardDisk;
};

// Laid once; every child changes only its own copy.
const Installation& TheInstallation() {
    static const Installation installation = [] {
        fuzzsupport::ScratchDirectory();
        Installation made{platform::host::MapMemoryDrive('A'), platform::host::MapMemoryDrive('C')};
        for (const char* file : disketteFiles)
            made.diskette->MakeFile(file, std::string("model of ") + file + "\r\n", 1000000000);
        made.diskette->SetLabel("TIMBRALE #1");
        return made;
    }();
    return installation;
}

void RunMenus() {
    tmbinstall::sourceDrive = 'A';
    tmbinstall::RunInteractive();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The keys as the console takes them: a byte for an ordinary key, 00h and
    // the scan code for an extended one.
    const std::string_view keys = fuzzsupport::WholeKeys(fuzzsupport::AsText(data, size));
    if (keys.size() > fuzzsupport::maxKeyBytes)
        return 0;
    TheInstallation();
    const fuzzsupport::ChildEnd end = fuzzsupport::RunForked(RunMenus, keys);
    Require(end.signal != SIGALRM, "the installer ends when its keys run out");
    Require(end.signal == 0 && end.exited, "the installer runs without a fault",
            [&] { return end.errors; });
    const std::size_t report = end.errors.find("Runtime error");
    Require(report == std::string::npos ||
                end.errors.find("no more keys on standard input", report) != std::string::npos,
            "the installer ends at EXIT or at the end of its keys", [&] { return end.errors; });
    return 0;
}
