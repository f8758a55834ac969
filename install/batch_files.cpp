// The three batch files, line by line, in DOS text (CR LF, no end mark).
#include "install/batch_files.h"

#include "common/speech.h"
#include "install/installer_state.h"
#include "install/run_option.h"
#include "install/run_option_rules.h"
#include "platform/console.h"
#include "platform/text_file.h"

namespace tmbinstall {

namespace {

constexpr const char* screenReader = "timbrale";
constexpr const char* offBatch = "TMBOFF";
constexpr const char* manualBatch = "TMBDOC";
// The option of MELO_AR without its card program: no memory reserved.
constexpr const char* cardWithoutMemory = "MELO_AR";
constexpr char noMemoryReserved = '6';

// Leaves the file open, so that a caller can write its lines in several parts.
void WriteLines(platform::TextFile& file, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        platform::Check(platform::WriteTextLine(file, line));
}

void AnnounceFile(const SpeechState& speech, const std::string& name) {
    SayWriteLn(speech, "file " + name + " created...");
}

// MELO_AR without its card program runs with no memory reserved, unasked.
bool NoMemoryReserved(const InstallerState& state, const std::string& driverName) {
    // Once extraProgram is set, MELO_AR gets its option from ChooseRunOption like the other
    // drivers.
    return state.extraProgram.empty() && driverName == cardWithoutMemory;
}

// For files whose lines are all known beforehand. The driver's file is written in two parts
// instead, because its option is settled between them.
void WriteBatchFile(const std::string& path, const std::vector<std::string>& lines) {
    platform::TextFile file;
    platform::Check(platform::CreateTextWrite(path, file));
    WriteLines(file, lines);
    platform::Check(platform::CloseTextFile(file));
}

} // namespace

std::vector<std::string> DriverBatchHead(const std::string& mainDir,
                                         const std::string& extraProgram) {
    // With C:\TMB and tmbar the lines are "@echo off", "set timbrale=C:\TMB" and "C:\TMB\tmbar".
    // The variable is set before the first program starts, and the tail clears it after the last
    // one.
    std::vector<std::string> lines{"@echo off", "set timbrale=" + mainDir};
    // An empty name must add no line, or the batch file would try to run the bare directory path.
    if (!extraProgram.empty())
        lines.push_back(mainDir + "\\" + extraProgram);
    return lines;
}

std::vector<std::string> DriverBatchTail(const std::string& mainDir, const std::string& driverName,
                                         char runOption) {
    // Follows the head in the same file: with option 6 the first line is "C:\TMB\MELO_AR 6". The
    // driver comes before the screen reader, and the empty "set" removes the variable from the
    // environment.
    return {mainDir + "\\" + driverName + " " + std::string(1, runOption),
            mainDir + "\\" + screenReader, "set timbrale="};
}

std::vector<std::string> OffBatchLines(const std::string& mainDir) {
    return {"@echo off", mainDir + "\\" + screenReader + " 0"};
}

std::vector<std::string> ManualBatchLines(const std::string& mainDir) {
    const std::string reader = mainDir + "\\" + screenReader;
    // The reader is called on both sides of Tmbdoc, first with /1:TMBDOC and then with
    // /1:standard, so the last line must stay after the manual.
    return {"@echo off", reader + " /1:" + manualBatch, mainDir + "\\Tmbdoc " + mainDir,
            reader + " /1:standard"};
}

bool OptionWindowOpens(const InstallerState& state, const std::string& driverName) {
    // Makes the same test as WriteBatchFiles, so a driver whose option is fixed there reports no
    // window even if it has a rule. RunAutomatic depends on this agreement when it decides whether
    // to limit the option to the window's items.
    return !NoMemoryReserved(state, driverName) &&
           FindRunOptionRule(driverName).table != OptionTableId::none;
}

int OptionWindowItems(const std::string& driverName) {
    return FindRunOptionRule(driverName).count;
}

void WriteBatchFiles(const InstallerState& state, const std::string& dir,
                     const std::string& driverName, const std::string& extension) {
    platform::WriteLn();
    platform::TextFile file;
    platform::Check(platform::CreateTextWrite(dir + "\\" + driverName + extension, file));
    WriteLines(file, DriverBatchHead(state.mainDir, state.extraProgram));
    // When no memory is reserved, ChooseRunOption is not called at all, so nothing is asked on
    // that path.
    const char option =
        NoMemoryReserved(state, driverName) ? noMemoryReserved : ChooseRunOption(state, driverName);
    WriteLines(file, DriverBatchTail(state.mainDir, driverName, option));
    platform::Check(platform::CloseTextFile(file));
    AnnounceFile(state.speech, driverName + extension);
    WriteBatchFile(dir + "\\" + offBatch + extension, OffBatchLines(state.mainDir));
    AnnounceFile(state.speech, offBatch + extension);
    WriteBatchFile(dir + "\\" + manualBatch + extension, ManualBatchLines(state.mainDir));
    AnnounceFile(state.speech, manualBatch + extension);
}

} // namespace tmbinstall
