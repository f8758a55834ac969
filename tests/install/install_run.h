// The installer run as a user runs it: its diskettes and hard disk as host
// directories of a temporary directory, keys on standard input, and the
// headless console's log cut into the steps of the run (the screen and its
// attributes before each key read, the key, and what followed it).
#pragma once

#include "tests/support/console_log.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace install_test {

using Step = testsupport::ConsoleStep;

struct InstallRun {
    testsupport::RunResult result;
    std::vector<Step> steps;
    std::string log;
    // The final screen; an empty one when the log holds none.
    const Step& Last() const;
    // The keys read, in order.
    std::vector<std::string> Keys() const;
    // Bells in the whole run, those before the first key read too.
    int Bells() const;
};

// Row r (1-based) of a screen; empty when there is no such row.
const std::string& Row(const Step& step, int r);
// The attribute of the cell (column, row), 1-based.
std::uint8_t AttributeAt(const Step& step, int column, int row);
// The column (1-based) where text starts in row r, counted in characters;
// 0 when the row does not hold it.
int ColumnOf(const Step& step, int r, const std::string& text);

// A row of the work area (frame in columns 2 and 79, text from column 5) as
// the screen shows it, with text written in it.
std::string WorkAreaRow(const std::string& text);

// Keys as the headless console takes them.
std::string Extended(std::uint8_t scanCode);
inline const std::string enter = "\r", escape = "\x1B", backspace = "\b", ctrlY = "\x19";
inline const std::string up = Extended(0x48), down = Extended(0x50), home = Extended(0x47),
                         end = Extended(0x4F), left = Extended(0x4B), right = Extended(0x4D),
                         pageUp = Extended(0x49), pageDown = Extended(0x51), del = Extended(0x53),
                         f12 = Extended(0x86);
std::string FunctionKey(int n);      // F1 to F10
std::string ShiftFunctionKey(int n); // Shift+F1 to Shift+F10
std::string CtrlFunctionKey(int n);  // Ctrl+F1 to Ctrl+F10

// A diskette: a directory with its label.
void MakeDiskette(const std::filesystem::path& root, const std::string& label);
// A file with its bytes (its directories made), and its modification time
// when one is given (seconds since the epoch).
void MakeFile(const std::filesystem::path& file, const std::string& bytes, long time = 0);
// The local time as seconds since the epoch; DOS keeps it in 2-second steps.
using testsupport::LocalTime;
// A file's modification time, seconds since the epoch.
long FileTime(const std::filesystem::path& file);

// Runs a built program of this build (tmbinstall, install_probe) in workDir
// with the drives, arguments and keys; the console log with attributes.
InstallRun RunProgram(const std::string& program, const std::filesystem::path& workDir,
                      const std::string& drives, const std::vector<std::string>& args,
                      const std::string& keys, const std::map<std::string, std::string>& env = {});

// The usual set-up: diskette 1 at dir/disk1 with a main program, dir/disk2,
// dir/disk3 and the hard disk dir/c; drives "A=disk1|disk2|disk3;C=c".
struct Machine {
    testsupport::TempDir dir;
    std::filesystem::path disk1, disk2, disk3, c;
    Machine();
    std::string Drives() const;
    // tmbinstall started from the root of diskette 1.
    InstallRun Install(const std::string& keys, const std::vector<std::string>& args = {},
                       const std::map<std::string, std::string>& env = {}) const;
};

} // namespace install_test
