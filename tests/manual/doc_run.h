// tmbdoc run as a user runs it, in a temporary directory, with the headless
// console's log cut into the steps of the run: the screen before each key
// read (or wait for a key), the key, and the bells that answered it.
#pragma once

#include "tests/manual/manual_fixture.h"
#include "tests/support/console_log.h"
#include "tests/support/run_binary.h"

#include <map>
#include <string>
#include <vector>

namespace manual_test {

using Step = testsupport::ConsoleStep;

std::string Extended(char scanCode);
inline const std::string up = Extended(0x48), down = Extended(0x50), pageUp = Extended(0x49),
                         pageDown = Extended(0x51), home = Extended(0x47), end = Extended(0x4F),
                         f1 = Extended(0x3B), f2 = Extended(0x3C);
inline const std::string escape = "\x1B", enter = "\r", tab = "\t";

// n times the keys.
std::string Times(int n, const std::string& keys);

struct DocRun {
    testsupport::RunResult result;
    std::vector<Step> steps;
    // The screens before key reads only (waits left out), 1-based by read.
    std::vector<Step> reads;
    int startBells = 0;            // bells before the first key read
    const Step& Read(int n) const; // the screen before the n-th key read
    int Bells() const;             // the bells that answered keys
};

std::filesystem::path DocProgram();

// Runs tmbdoc in dir with the arguments and all keys on standard input.
DocRun RunDoc(const testsupport::TempDir& dir, const std::vector<std::string>& args,
              const std::string& keys, const std::map<std::string, std::string>& env = {});

const std::string& Row(const Step& step, int r);

// The title of row 1 for the view and its number.
std::string Title(bool contents, int number);
inline const std::string contentsHintsRow =
    "TAB=Next\u2502UAR/DAR=Line\u2502PGUP/PGDN=Screen\u2502HOM/END=Contents\u2502cR=Text\u2502"
    "ESC=Exit";
inline const std::string textHintsRow =
    " UAR/DAR=Line \u2502 PGUP/PGDN=Screen \u2502 HOM/END=ChaptEr \u2502 ESC=Contents";

// The text area of a screen (rows 2 to 25).
std::vector<std::string> TextArea(const Step& step);
// The text area as it shows `lines` from the top, the rest empty.
std::vector<std::string> AreaOf(const std::vector<std::string>& lines);

// Contents lines "C1" ... "Cn", except those given (line number to text).
std::vector<std::string> NumberedContents(int n, const std::map<int, std::string>& lines = {});
// Lines "<prefix>1" ... "<prefix>n".
std::vector<std::string> NumberedLines(const std::string& prefix, int n, int from = 1);

} // namespace manual_test
